// SPDX-License-Identifier: GPL-3.0-or-later
#include "contentview.h"

#include "browse/homeview.h"
#include "browse/searchview.h"
#include "browse/sleepassistant.h"
#include "browse/workview.h"
#include "common/appservices.h"
#include "common/sheetflag.h"
#include "common/soundchoice.h"
#include "history/historylisting.h"
#include "platform/base/preferences.h"
#include "settings/getnamefromuser.h"
#include "settings/settingsview.h"
#include "sound/sound.h"

// Gives the root view one object to bind to, while the values stay with their owners: preferences,
// sound choice and sheet flag. Setters pass a value on and emit nothing themselves; the owner's
// change signal comes back through the connections made here. The make functions build the screens
// on the same services, which must not be null and must outlive this object.
ContentView::ContentView(AppServices *services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_nameSheet(new SheetFlag(this))
{
    // Home and Settings each get a listing of their own. Without a view context both stay null,
    // and the screens are made with that null.
    if (services->viewContext()) {
        m_homeItems = new HistoryListing(services->viewContext(), QStringLiteral("date"), this);
        m_settingsItems = new HistoryListing(services->viewContext(), QStringLiteral("date"), this);
    }
    Preferences *preferences = services->preferences();
    connect(preferences, &Preferences::isBreakTimeChanged, this, &ContentView::isBreakTimeChanged);
    connect(preferences, &Preferences::userNameChanged, this, &ContentView::userNameChanged);
    connect(preferences, &Preferences::isSkipNameChanged, this, &ContentView::isSkipNameChanged);
    connect(services->choice(), &SoundChoice::imageNameChanged, this, &ContentView::imageNameChanged);
    connect(m_nameSheet, &SheetFlag::shownChanged, this, &ContentView::showSheetChanged);
}

// The sheet flag and the listings are children of this object, so QObject deletes them.
ContentView::~ContentView() = default;

QString ContentView::imageName() const { return m_services->choice()->imageName(); }
void ContentView::setImageName(const QString &value) { m_services->choice()->setImageName(value); }
bool ContentView::isBreakTime() const { return m_services->preferences()->isBreakTime(); }
void ContentView::setIsBreakTime(bool value) { m_services->preferences()->setIsBreakTime(value); }
QString ContentView::userName() const { return m_services->preferences()->userName(); }
void ContentView::setUserName(const QString &value) { m_services->preferences()->setUserName(value); }
bool ContentView::isSkipName() const { return m_services->preferences()->isSkipName(); }
void ContentView::setIsSkipName(bool value) { m_services->preferences()->setIsSkipName(value); }
bool ContentView::showSheet() const { return m_nameSheet->isShown(); }
void ContentView::setShowSheet(bool value) { m_nameSheet->setShown(value); }
Sound *ContentView::sound() const { return m_services->sound(); }

void ContentView::tabsAppeared()
{
    // Asked again at each appearance: closing the name entry with neither a name nor a skip brings
    // it back the next time the tabs appear.
    if (userName().isEmpty() && !isSkipName())
        m_nameSheet->present();
}

// The listing belongs to this object and not to the page, so it is still there when the page is
// destroyed and made again.
HomeView *ContentView::makeHome(QObject *owner) { return new HomeView(m_services, m_homeItems, owner); }
WorkView *ContentView::makeWork(QObject *owner) { return new WorkView(m_services, owner); }
sleepassistant *ContentView::makeSleepAssistant(QObject *owner) { return new sleepassistant(m_services, owner); }
SearchView *ContentView::makeSearch(QObject *owner) { return new SearchView(m_services, owner); }
SettingsView *ContentView::makeSettings(QObject *owner) { return new SettingsView(m_services, m_settingsItems, owner); }
// Shares the flag that showSheet() reads, so when the screen lowers it the root view is told
// through showSheetChanged().
GetNameFromUser *ContentView::makeNameEntry(QObject *owner) { return new GetNameFromUser(m_services, m_nameSheet, owner); }
