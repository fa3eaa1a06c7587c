// SPDX-License-Identifier: GPL-3.0-or-later
#include "appfixture.h"

#include "common/pictureeffects.h"
#include "sound/clockoutput.h"

#include <QFile>
#include <QQmlComponent>
#include <QQuickItem>

#include <unistd.h>

AppFixture::AppFixture(const DeviceKind &kind, const std::optional<QByteArray> &preferencesFile)
    : device(kind.model, kind.chassis)
    , sound(media.services(&clock, [this](const PcmFormat &format) { return std::make_unique<ClockOutput>(format, &clock); }))
{
    // The store can be null after this; the code below then passes null for what would come from
    // it, and construction goes on.
    StoreError error;
    store = PersistenceController::open(dir.filePath(QStringLiteral("Model.sqlite")), error);
    const QString preferencesPath = dir.filePath(QStringLiteral("prefs.ini"));
    // With "->other.ini", prefs.ini becomes a link to "other.ini", and a relative target like this
    // is resolved from the fixture's own directory.
    if (preferencesFile && preferencesFile->startsWith("->")) {
        ::symlink(preferencesFile->mid(2).constData(), QFile::encodeName(preferencesPath).constData());
    } else if (preferencesFile) {
        // The file object ends with this block, which closes and flushes it before Preferences
        // opens the same path.
        QFile file(preferencesPath);
        if (file.open(QIODevice::WriteOnly))
            file.write(*preferencesFile);
    }
    // From here the order follows the dependencies: the timer and the mix session take the
    // preferences, parts() collects pointers to them all, and the root view needs the finished
    // services.
    preferences = std::make_unique<Preferences>(preferencesPath);
    sleepTimer = std::make_unique<SleepTimer>(&sound, &clock, preferences.get());
    mixSession = std::make_unique<MixSession>(&sound, store ? store->savedMixes() : nullptr, &media.commands,
                                              preferences.get());
    services = std::make_unique<AppServices>(parts());
    root = std::make_unique<ContentView>(services.get());
}

AppServices::Parts AppFixture::parts()
{
    // Returned by value and filled with pointers that own nothing. A test can replace one part in
    // its copy without changing the fixture's services, but the copy must not be used after the
    // fixture is gone.
    AppServices::Parts parts;
    parts.preferences = preferences.get();
    parts.viewContext = store ? store->viewContext() : nullptr;
    parts.focusLog = store ? store->focusLog() : nullptr;
    parts.history = &history;
    parts.sound = &sound;
    parts.choice = &choice;
    parts.systemVolume = &volume;
    parts.deviceModel = &device;
    parts.clock = &clock;
    parts.notifications = &notifications;
    parts.sleepTimer = sleepTimer.get();
    parts.addressOpener = &addressOpener;
    parts.applicationState = &applicationState;
    parts.mixes = mixSession.get();
    return parts;
}

AppFixture::~AppFixture()
{
    // The page goes before the state it shows.
    m_page.reset();
    // The engine goes after the page it created, and the screens' state after both. Ordinary
    // member destruction follows, so the root view and services still exist during these resets.
    m_window.reset();
    m_engine.reset();
    m_home.reset();
    m_screens.reset();
}

HomeView &AppFixture::home()
{
    // Built on first use and then kept, so repeated calls return the same state. It is given no
    // parent because the unique_ptr owns it.
    if (!m_home)
        m_home.reset(root->makeHome(nullptr));
    return *m_home;
}

QStringList AppFixture::names(HistoryListing *listing)
{
    QStringList result;
    for (int i = 0; i < listing->count(); ++i)
        result.append(listing->get(i).value(QStringLiteral("name")).toString());
    return result;
}

QQuickItem *AppFixture::show(const QString &pageType, const QVariantMap &properties)
{
    // The old page goes first, so a failed call leaves no page at all.
    m_page.reset();
    if (!m_engine) {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        // The engine takes ownership of the provider.
        m_engine->addImageProvider(PictureEffects::ProviderId, new PictureEffects);
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(390, 844);
        m_window->setColor(Qt::black);
        m_window->show();
    }
    QQmlComponent component(m_engine.get());
    component.setData(QStringLiteral("import Hushvale\n%1 {}\n").arg(pageType).toUtf8(), QUrl());
    if (component.isError()) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    // The properties are set before creation completes, so the page's bindings do not first run
    // without its view.
    QObject *made = component.createWithInitialProperties(properties);
    if (!made) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    auto *page = qobject_cast<QQuickItem *>(made);
    // A type that is not an item cannot be put in the window, and nothing else owns it yet, so it
    // is deleted here.
    if (!page) {
        delete made;
        return nullptr;
    }
    m_page.reset(page);
    // This sets only the visual parent; m_page remains the owner.
    page->setParentItem(m_window->contentItem());
    page->setSize(m_window->size());
    return page;
}
