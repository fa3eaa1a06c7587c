#include "homeview.h"

#include "app/contentview.h"
#include "app/preferences.h"
#include "history/historylisting.h"
#include "history/listeninghistory.h"

HomeView::HomeView(QObject *parent)
    : CardBrowser(parent)
{
    for (const SoundsInfo &info : homeCatalogue())
        m_suggestions.append(QVariant::fromValue(info));
    connect(this, &CardBrowser::contentViewChanged, this, &HomeView::follow);
}

void HomeView::follow()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_followed))
        disconnect(connection);
    m_followed.clear();
    ContentView *root = contentView();
    if (!root)
        return;
    Preferences *preferences = root->preferences();
    m_followed << connect(preferences, &Preferences::welcomeScreenShownChanged, this, &HomeView::welcomeScreenShownChanged)
               << connect(preferences, &Preferences::userNameChanged, this, &HomeView::userNameChanged);
    if (HistoryListing *listing = root->homeItems()) {
        m_followed << connect(listing, &QAbstractItemModel::modelReset, this, &HomeView::recentlyListenedChanged)
                   << connect(listing, &QAbstractItemModel::rowsInserted, this, &HomeView::recentlyListenedChanged)
                   << connect(listing, &QAbstractItemModel::rowsRemoved, this, &HomeView::recentlyListenedChanged)
                   << connect(listing, &QAbstractItemModel::dataChanged, this, &HomeView::recentlyListenedChanged);
    }
    emit welcomeScreenShownChanged();
    emit userNameChanged();
    emit recentlyListenedChanged();
}

bool HomeView::welcomeScreenShown() const
{
    return contentView() && contentView()->preferences()->welcomeScreenShown();
}

QString HomeView::userName() const
{
    return contentView() ? contentView()->userName() : QString();
}

QString HomeView::title() const
{
    const QString name = userName();
    return name.isEmpty() ? QStringLiteral("Home") : QStringLiteral("Hello , ") + name;
}

ObjectContext *HomeView::viewContext() const
{
    return contentView() ? contentView()->viewContext() : nullptr;
}

HistoryListing *HomeView::items() const
{
    return contentView() ? contentView()->homeItems() : nullptr;
}

QVariantList HomeView::recentlyListened() const
{
    QVariantList newestFirst;
    HistoryListing *listing = items();
    if (!listing)
        return newestFirst;
    for (int i = listing->count() - 1; i >= 0; --i) {
        // An entry may lack an attribute (a recording whose second save
        // failed): it shows as empty text rather than breaking the card.
        const QVariantMap stored = listing->get(i);
        QVariantMap entry;
        for (const char *key : {"name", "imageName", "subtitle"})
            entry.insert(QString::fromLatin1(key), stored.value(QString::fromLatin1(key)).toString());
        newestFirst.append(entry);
    }
    return newestFirst;
}

void HomeView::appeared()
{
    ContentView *root = contentView();
    if (!root)
        return;
    if (root->preferences()->historyCleanUpDue() && items())
        ListeningHistory().clearHistory(viewContext(), items());
    root->preferences()->setWelcomeScreenShown(true);
}
