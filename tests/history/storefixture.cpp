// SPDX-License-Identifier: GPL-3.0-or-later
#include "storefixture.h"

#include "history/objectcontext.h"

namespace {

// "~" gives no value; any other text is a present value, even an empty one. An item without a
// slash, such as "Rain", therefore gets a present but empty image name, not an absent one.
std::optional<QString> part(const QString &text)
{
    if (text == u"~")
        return std::nullopt;
    return text;
}

} // namespace

StoreFixture::StoreFixture()
{
    reopen();
}

StoreFixture::~StoreFixture() = default;

QString StoreFixture::filePath() const
{
    return m_dir.filePath(QStringLiteral("Model.sqlite"));
}

ObjectContext *StoreFixture::context() const
{
    return m_controller ? m_controller->viewContext() : nullptr;
}

bool StoreFixture::reopen()
{
    // The old controller goes first, so the file is never open twice. Pointers taken from
    // controller() or context() dangle after this, even when opening fails.
    m_controller.reset();
    StoreError error;
    m_controller = PersistenceController::open(filePath(), error);
    if (!m_controller)
        qWarning("cannot open the test store: %s", qPrintable(error.description()));
    return isOpen();
}

void StoreFixture::close()
{
    m_controller.reset();
}

bool StoreFixture::seed(const QStringList &items)
{
    if (!isOpen())
        return false;
    for (const QString &item : items) {
        const QStringList parts = item.split(u'/');
        const auto entry = context()->insertSounddd();
        entry->setName(part(parts.value(0)));
        entry->setImageName(part(parts.value(1)));
        // An entry without a name keeps its subtitle unset.
        if (entry->name())
            entry->setSubtitle(*entry->name() + QStringLiteral(" subtitle"));
        entry->setId(QUuid::createUuid());
    }
    // One save covers the whole list.
    return context()->save();
}
