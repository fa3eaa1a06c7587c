// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/mix.h"

#include <QObject>
#include <QQmlApplicationEngine>

#include <memory>

class AddressOpener;
class AppDelegate;
class AppServices;
class AudioSession;
class Clock;
class ContentView;
class DeviceModel;
class ImpactFeedback;
class ListeningHistory;
class MixSession;
class MprisService;
class NotificationCenter1;
class NotificationService;
class NowPlayingInfoCenter;
class PersistenceController;
class Preferences;
class QQuickWindow;
class RemoteCommandCenter;
class SessionApplicationState;
class SleepTimer;
class Sound;
class SoundChoice;
class SystemVolume;

// The application: builds every object that lives for the whole run once,
// hands the sound its services and the screens theirs as one AppServices,
// then builds the one window. Construction order is start-up order.
class HushvaleApp : public QObject
{
    Q_OBJECT

public:
    // On the system's clock.
    explicit HushvaleApp(QObject *parent = nullptr);
    // On the given clock, which everything that waits reads (tests hand in
    // a manual one).
    explicit HushvaleApp(std::unique_ptr<Clock> clock, QObject *parent = nullptr);

    // The app's name, which its config and data folders are named after.
    // Set before anything looks up those folders; the constructor sets it too.
    static void nameApplication();
    ~HushvaleApp() override;

    AppDelegate *appDelegate() const { return m_appDelegate.get(); }
    PersistenceController *persistenceController() const { return m_persistenceController.get(); }
    Preferences *preferences() const { return m_preferences.get(); }
    AppServices *services() const { return m_services.get(); }
    // Takes responses to notifications until a screen makes a newer one.
    NotificationCenter1 *notificationCenter() const { return m_notificationCenter.get(); }
    // Null until launch() builds the window.
    ContentView *contentView() const { return m_contentView.get(); }

    // Tells the delegate the launch finished, then builds the window.
    // False when the window could not be built, or when the history store
    // could not be used (the constructor has said so by then).
    bool launch();

    QQmlApplicationEngine &engine() { return m_engine; }
    QQuickWindow *window() const;

    // Shows the window and asks the desktop to bring it to the front.
    void bringToFront();
    // Plays these sounds mixed, the first as the main voice, each at its
    // level, with the lock screen's controls as a card's play sets them.
    void playVoices(const QList<MixVoice> &voices);

private:
    std::unique_ptr<AppDelegate> m_appDelegate;
    std::unique_ptr<PersistenceController> m_persistenceController;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<ListeningHistory> m_history;
    std::unique_ptr<SystemVolume> m_systemVolume;
    std::unique_ptr<DeviceModel> m_deviceModel;
    std::unique_ptr<SoundChoice> m_choice;
    std::unique_ptr<AudioSession> m_audioSession;
    std::unique_ptr<RemoteCommandCenter> m_remoteCommands;
    std::unique_ptr<NowPlayingInfoCenter> m_nowPlaying;
    std::unique_ptr<Sound> m_sound;
    std::unique_ptr<MprisService> m_mpris;
    std::unique_ptr<MixSession> m_mixSession;
    std::unique_ptr<SleepTimer> m_sleepTimer;
    std::unique_ptr<AddressOpener> m_addressOpener;
    std::unique_ptr<SessionApplicationState> m_applicationState;
    std::unique_ptr<ImpactFeedback> m_haptics;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<NotificationService> m_notificationService;
    std::unique_ptr<NotificationCenter1> m_notificationCenter;
    std::unique_ptr<ContentView> m_contentView;
    QQmlApplicationEngine m_engine;
};
