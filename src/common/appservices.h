// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AddressOpener;
class ApplicationState;
class Clock;
class DeviceModel;
class FocusLog;
class ImpactFeedback;
class ListeningHistory;
class MixSession;
class NotificationService;
class ObjectContext;
class Preferences;
class SleepTimer;
class Sound;
class SoundChoice;
class SystemVolume;

// The services that live for the whole run, built once by the app (or by a
// test over its own store, preferences and clock) and handed to every screen
// in its constructor. It owns none of them. Every part is always there
// except the four marked optional, which a screen checks before use.
class AppServices : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("platform/desktop/addressopener.h")
    Q_MOC_INCLUDE("platform/base/clock.h")
    Q_MOC_INCLUDE("platform/desktop/devicemodel.h")
    Q_MOC_INCLUDE("platform/notifications/notificationservice.h")
    Q_MOC_INCLUDE("platform/desktop/applicationstate.h")
    Q_MOC_INCLUDE("platform/desktop/impactfeedback.h")
    Q_MOC_INCLUDE("platform/base/preferences.h")
    Q_MOC_INCLUDE("platform/desktop/systemvolume.h")
    Q_MOC_INCLUDE("history/objectcontext.h")
    Q_MOC_INCLUDE("history/listeninghistory.h")
    Q_MOC_INCLUDE("history/focuslog.h")
    Q_MOC_INCLUDE("sound/sound.h")
    Q_MOC_INCLUDE("common/soundchoice.h")
    Q_MOC_INCLUDE("sound/sleeptimer.h")
    Q_MOC_INCLUDE("common/mixsession.h")
    QML_ELEMENT
    QML_UNCREATABLE("Built by the application")

    Q_PROPERTY(Preferences *preferences READ preferences CONSTANT)
    Q_PROPERTY(ObjectContext *viewContext READ viewContext CONSTANT)
    Q_PROPERTY(ListeningHistory *history READ history CONSTANT)
    Q_PROPERTY(FocusLog *focusLog READ focusLog CONSTANT)
    Q_PROPERTY(Sound *sound READ sound CONSTANT)
    Q_PROPERTY(SoundChoice *choice READ choice CONSTANT)
    Q_PROPERTY(SystemVolume *systemVolume READ systemVolume CONSTANT)
    Q_PROPERTY(DeviceModel *deviceModel READ deviceModel CONSTANT)
    Q_PROPERTY(Clock *clock READ clock CONSTANT)
    Q_PROPERTY(NotificationService *notifications READ notifications CONSTANT)
    Q_PROPERTY(SleepTimer *sleepTimer READ sleepTimer CONSTANT)
    Q_PROPERTY(AddressOpener *addressOpener READ addressOpener CONSTANT)
    Q_PROPERTY(ApplicationState *applicationState READ applicationState CONSTANT)
    Q_PROPERTY(ImpactFeedback *haptics READ haptics CONSTANT)
    Q_PROPERTY(MixSession *mixes READ mixes CONSTANT)

public:
    struct Parts
    {
        Preferences *preferences = nullptr;
        ObjectContext *viewContext = nullptr; // null: no history
        ListeningHistory *history = nullptr;  // records listens
        FocusLog *focusLog = nullptr;         // null: no history store, focus periods are not kept
        Sound *sound = nullptr;
        SoundChoice *choice = nullptr;
        SystemVolume *systemVolume = nullptr;
        DeviceModel *deviceModel = nullptr;
        Clock *clock = nullptr;
        NotificationService *notifications = nullptr; // null: notifications are dropped
        SleepTimer *sleepTimer = nullptr;
        AddressOpener *addressOpener = nullptr;
        ApplicationState *applicationState = nullptr;
        ImpactFeedback *haptics = nullptr; // null: no haptics
        MixSession *mixes = nullptr;       // the saved mixes and the one loaded
    };

    explicit AppServices(const Parts &parts, QObject *parent = nullptr);

    Preferences *preferences() const { return m_parts.preferences; }
    ObjectContext *viewContext() const { return m_parts.viewContext; }
    ListeningHistory *history() const { return m_parts.history; }
    FocusLog *focusLog() const { return m_parts.focusLog; }
    Sound *sound() const { return m_parts.sound; }
    SoundChoice *choice() const { return m_parts.choice; }
    SystemVolume *systemVolume() const { return m_parts.systemVolume; }
    DeviceModel *deviceModel() const { return m_parts.deviceModel; }
    Clock *clock() const { return m_parts.clock; }
    NotificationService *notifications() const { return m_parts.notifications; }
    SleepTimer *sleepTimer() const { return m_parts.sleepTimer; }
    AddressOpener *addressOpener() const { return m_parts.addressOpener; }
    ApplicationState *applicationState() const { return m_parts.applicationState; }
    ImpactFeedback *haptics() const { return m_parts.haptics; }
    MixSession *mixes() const { return m_parts.mixes; }

private:
    Parts m_parts;
};
