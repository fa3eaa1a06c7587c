// SPDX-License-Identifier: GPL-3.0-or-later
#include "homeview.h"

#include "cataloguemodels.h"
#include "common/appservices.h"
#include "history/historylisting.h"
#include "history/listeninghistory.h"
#include "platform/preferences.h"

#include <QSet>

HomeView::HomeView(QObject *parent)
    : CardBrowser(parent)
    , m_suggestions(new SoundListModel(homeCatalogue(), this))
{
    connect(this, &CardBrowser::servicesChanged, this, &HomeView::follow);
}

HomeView::~HomeView() = default;

QAbstractItemModel *HomeView::arrayOfSoundsInfoq() const
{
    return m_suggestions;
}

Preferences *HomeView::preferences() const
{
    return services() ? services()->preferences() : nullptr;
}

void HomeView::follow()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_followed))
        disconnect(connection);
    m_followed.clear();
    if (Preferences *prefs = preferences()) {
        m_followed << connect(prefs, &Preferences::welcomeScreenShownChanged, this, &HomeView::welcomeScreenShownChanged)
                   << connect(prefs, &Preferences::userNameChanged, this, &HomeView::userNameChanged);
    }
    emit welcomeScreenShownChanged();
    emit userNameChanged();
}

void HomeView::setItems(HistoryListing *items)
{
    if (m_items == items)
        return;
    delete m_newestFirst;
    m_newestFirst = nullptr;
    m_items = items;
    if (m_items) {
        // The view gets a listing of its own, of the entries that name a
        // catalogue sound; a row made elsewhere under any other name stays
        // in the store (and in `items`, which the first-run clean-up empties).
        auto *shown = new HistoryListing;
        const QStringList names = catalogueNames();
        shown->setFilter([known = QSet<QString>(names.cbegin(), names.cend())](const Sounddd &entry) {
            return entry.name() && known.contains(*entry.name());
        });
        shown->setSortKey(m_items->sortKey());
        shown->setContext(m_items->context());
        m_newestFirst = new ReversedModel(shown, this);
        shown->setParent(m_newestFirst);
    }
    emit itemsChanged();
}

QAbstractItemModel *HomeView::recentlyListened() const
{
    return m_newestFirst;
}

bool HomeView::welcomeScreenShown() const
{
    Preferences *prefs = preferences();
    return prefs && prefs->welcomeScreenShown();
}

QString HomeView::userName() const
{
    Preferences *prefs = preferences();
    return prefs ? prefs->userName() : QString();
}

QString HomeView::title() const
{
    const QString name = userName();
    return name.isEmpty() ? QStringLiteral("Home") : QStringLiteral("Hello , ") + name;
}

ObjectContext *HomeView::viewContext() const
{
    return services() ? services()->viewContext() : nullptr;
}

void HomeView::appeared()
{
    Preferences *prefs = preferences();
    if (!prefs)
        return;
    if (prefs->historyCleanUpDue() && m_items && viewContext())
        ListeningHistory().clearHistory(viewContext(), m_items);
    prefs->setWelcomeScreenShown(true);
}
