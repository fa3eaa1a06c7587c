// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppServices;
class GetNameFromUser;
class HistoryListing;
class HomeView;
class SearchView;
class SettingsView;
class SheetFlag;
class Sound;
class WorkView;
class sleepassistant;

// State of the root view: either the name entry fills the window or the five
// tabs show. It is handed the app's services, and hands them on to each
// screen it makes; the three preferences are read and written through the
// one Preferences object, the picture name through the app's sound choice.
class ContentView : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("sound/sound.h")
    Q_MOC_INCLUDE("history/historylisting.h")
    Q_MOC_INCLUDE("common/appservices.h")
    Q_MOC_INCLUDE("common/sheetflag.h")
    Q_MOC_INCLUDE("browse/homeview.h")
    Q_MOC_INCLUDE("browse/searchview.h")
    Q_MOC_INCLUDE("browse/sleepassistant.h")
    Q_MOC_INCLUDE("browse/workview.h")
    Q_MOC_INCLUDE("settings/getnamefromuser.h")
    Q_MOC_INCLUDE("settings/settingsview.h")
    QML_ELEMENT
    QML_UNCREATABLE("Created by the application")

    Q_PROPERTY(QString imageName READ imageName WRITE setImageName NOTIFY imageNameChanged)
    Q_PROPERTY(bool isBreakTime READ isBreakTime WRITE setIsBreakTime NOTIFY isBreakTimeChanged)
    Q_PROPERTY(QString UserName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(bool isSkipName READ isSkipName WRITE setIsSkipName NOTIFY isSkipNameChanged)
    Q_PROPERTY(bool ShowSheet READ showSheet WRITE setShowSheet NOTIFY showSheetChanged)
    Q_PROPERTY(SheetFlag *nameSheet READ nameSheet CONSTANT)
    Q_PROPERTY(AppServices *services READ services CONSTANT)
    Q_PROPERTY(Sound *sound READ sound CONSTANT)
    Q_PROPERTY(HistoryListing *homeItems READ homeItems CONSTANT)
    Q_PROPERTY(HistoryListing *settingsItems READ settingsItems CONSTANT)

public:
    explicit ContentView(AppServices *services, QObject *parent = nullptr);
    ~ContentView() override;

    QString imageName() const;
    void setImageName(const QString &value);
    bool isBreakTime() const;
    void setIsBreakTime(bool value);
    QString userName() const;
    void setUserName(const QString &value);
    bool isSkipName() const;
    void setIsSkipName(bool value);
    bool showSheet() const;
    void setShowSheet(bool value);
    SheetFlag *nameSheet() const { return m_nameSheet; }
    AppServices *services() const { return m_services; }
    Sound *sound() const;
    // Every history entry by "date", for Home; null without a history store.
    HistoryListing *homeItems() const { return m_homeItems; }
    // The same, for Settings.
    HistoryListing *settingsItems() const { return m_settingsItems; }

    // Called each time the tab container appears: with no name (exactly the
    // empty string) and no skip, the name entry takes over the window.
    Q_INVOKABLE void tabsAppeared();

    // The screens of the tabs and the name entry, each made on the app's
    // services when its page is built and owned by `owner`, that page (or
    // by the caller when null), so it goes with it.
    Q_INVOKABLE HomeView *makeHome(QObject *owner);
    Q_INVOKABLE WorkView *makeWork(QObject *owner);
    Q_INVOKABLE sleepassistant *makeSleepAssistant(QObject *owner);
    Q_INVOKABLE SearchView *makeSearch(QObject *owner);
    Q_INVOKABLE SettingsView *makeSettings(QObject *owner);
    Q_INVOKABLE GetNameFromUser *makeNameEntry(QObject *owner);

signals:
    void imageNameChanged();
    void isBreakTimeChanged();
    void userNameChanged();
    void isSkipNameChanged();
    void showSheetChanged();

private:
    AppServices *m_services;
    SheetFlag *m_nameSheet;
    HistoryListing *m_homeItems = nullptr;
    HistoryListing *m_settingsItems = nullptr;
};
