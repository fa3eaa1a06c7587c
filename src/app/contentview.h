#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "preferences.h"

class DeviceModel;
class HistoryListing;
class ObjectContext;
class Sound;
class SystemVolume;

// State of the root view: either the name entry fills the window or the five
// tabs show. Owns what the tabs share; the three preferences are read and
// written through the one Preferences object.
class ContentView : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("sound/sound.h")
    Q_MOC_INCLUDE("history/objectcontext.h")
    Q_MOC_INCLUDE("history/historylisting.h")
    QML_ELEMENT
    QML_UNCREATABLE("Created by the application")

    Q_PROPERTY(QString imageName READ imageName WRITE setImageName NOTIFY imageNameChanged)
    Q_PROPERTY(bool isBreakTime READ isBreakTime WRITE setIsBreakTime NOTIFY isBreakTimeChanged)
    Q_PROPERTY(QString UserName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(bool isSkipName READ isSkipName WRITE setIsSkipName NOTIFY isSkipNameChanged)
    Q_PROPERTY(bool ShowSheet READ showSheet WRITE setShowSheet NOTIFY showSheetChanged)
    Q_PROPERTY(Preferences *preferences READ preferences CONSTANT)
    Q_PROPERTY(Sound *sound READ sound CONSTANT)
    Q_PROPERTY(ObjectContext *viewContext READ viewContext CONSTANT)
    Q_PROPERTY(HistoryListing *homeItems READ homeItems CONSTANT)

public:
    // `viewContext` is the history store's; without one there is no history.
    explicit ContentView(Preferences *preferences, ObjectContext *viewContext = nullptr, QObject *parent = nullptr);
    ~ContentView() override;

    QString imageName() const { return m_imageName; }
    void setImageName(const QString &value);
    bool isBreakTime() const;
    void setIsBreakTime(bool value);
    QString userName() const;
    void setUserName(const QString &value);
    bool isSkipName() const;
    void setIsSkipName(bool value);
    bool showSheet() const { return m_showSheet; }
    void setShowSheet(bool value);
    Preferences *preferences() const { return m_preferences; }
    Sound *sound() const { return m_sound; }
    ObjectContext *viewContext() const { return m_viewContext; }
    // Every history entry by "date", for Home.
    HistoryListing *homeItems() const { return m_homeItems; }
    SystemVolume *systemVolume() const { return m_systemVolume; }
    DeviceModel *deviceModel() const { return m_deviceModel; }

    // Called each time the tab container appears: with no name (exactly the
    // empty string) and no skip, the name entry takes over the window.
    Q_INVOKABLE void tabsAppeared();

signals:
    void imageNameChanged();
    void isBreakTimeChanged();
    void userNameChanged();
    void isSkipNameChanged();
    void showSheetChanged();

private:
    Preferences *m_preferences;
    ObjectContext *m_viewContext;
    Sound *m_sound;
    HistoryListing *m_homeItems = nullptr;
    SystemVolume *m_systemVolume;
    DeviceModel *m_deviceModel;
    QString m_imageName;
    bool m_showSheet = false;
};
