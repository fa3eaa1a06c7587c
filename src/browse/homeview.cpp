// SPDX-License-Identifier: GPL-3.0-or-later
#include "homeview.h"

#include "reversedmodel.h"
#include "soundlistmodel.h"
#include "common/appservices.h"
#include "history/historylisting.h"
#include "history/listeninghistory.h"
#include "platform/base/preferences.h"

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
    if (m_items)
        m_newestFirst = new ReversedModel(m_items, this);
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
