// SPDX-License-Identifier: GPL-3.0-or-later
#include "homeview.h"

#include "reversedmodel.h"
#include "soundlistmodel.h"
#include "common/appservices.h"
#include "common/mixsession.h"
#include "history/historylisting.h"
#include "history/listeninghistory.h"
#include "platform/base/preferences.h"

#include <QSet>

// Builds Home's models once in the constructor; most other methods then forward to the shared
// services. The suggestions come straight from the home catalogue, while the recent list is a
// chain: a HistoryListing of the view's own, filtered to catalogue names, wrapped in a
// ReversedModel. Name and welcome flag are read from Preferences on each call, and its change
// signals are passed on. What has to happen again at each showing is in appeared().
HomeView::HomeView(AppServices *services, HistoryListing *items, QObject *parent)
    : CardBrowser(services, parent)
    , m_suggestions(new SoundListModel(homeCatalogue(), this))
    , m_items(items)
{
    if (m_items) {
        // The view gets a listing of its own, of the entries that name a
        // catalogue sound; a row made elsewhere under any other name stays
        // in the store (and in `items`, which the first-run clean-up empties).
        auto *shown = new HistoryListing;
        const QStringList names = catalogueNames();
        // The set is captured by value, so the filter keeps working after this block ends. An
        // entry without a name is turned away before the name is dereferenced.
        shown->setFilter([known = QSet<QString>(names.cbegin(), names.cend())](const Sounddd &entry) {
            return entry.name() && known.contains(*entry.name());
        });
        // ReversedModel only flips the row order, so the newest entries come first only while this
        // listing runs oldest first, as `items` does.
        shown->setSortKey(m_items->sortKey());
        shown->setContext(m_items->context());
        m_newestFirst = new ReversedModel(shown, this);
        // ReversedModel needs its source as a constructor argument, so the listing is made without
        // a parent and handed over here; both are destroyed with the view.
        shown->setParent(m_newestFirst);
    }
    connect(preferences(), &Preferences::welcomeScreenShownChanged, this, &HomeView::welcomeScreenShownChanged);
    connect(preferences(), &Preferences::userNameChanged, this, &HomeView::userNameChanged);
}

HomeView::~HomeView() = default;

QAbstractItemModel *HomeView::arrayOfSoundsInfoq() const
{
    return m_suggestions;
}

Preferences *HomeView::preferences() const
{
    return services()->preferences();
}

QAbstractItemModel *HomeView::recentlyListened() const
{
    return m_newestFirst;
}

QAbstractItemModel *HomeView::mixes() const
{
    return services()->mixes()->mixes();
}

bool HomeView::welcomeScreenShown() const
{
    return preferences()->welcomeScreenShown();
}

QString HomeView::userName() const
{
    return preferences()->userName();
}

QString HomeView::title() const
{
    const QString name = userName();
    return name.isEmpty() ? tr("Home") : tr("Hello , %1").arg(name);
}

ObjectContext *HomeView::viewContext() const
{
    return services()->viewContext();
}

void HomeView::appeared()
{
    Preferences *prefs = preferences();
    // m_items is a QPointer, so this test also covers a listing that was destroyed before the
    // view.
    if (prefs->historyCleanUpDue() && m_items && viewContext())
        services()->history()->clearHistory(viewContext(), m_items);
    prefs->setWelcomeScreenShown(true);
    services()->mixes()->refresh();
}
