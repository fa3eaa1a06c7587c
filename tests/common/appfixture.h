// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The app's services as HushvaleApp builds them, but over a fresh history
// store and preferences file, a manual clock, media services of its own and
// a device of the test's choosing; the root view on them; and any screen
// shown in an offscreen window. There is no sound server in tests: the
// players play against the manual clock, as the app does without one.

#include "app/contentview.h"
#include "browse/homeview.h"
#include "common/appservices.h"
#include "common/mixsession.h"
#include "sound/sleeptimer.h"
#include "common/soundchoice.h"
#include "history/historylisting.h"
#include "history/listeninghistory.h"
#include "history/persistencecontroller.h"
#include "platform/desktop/desktopaddressopener.h"
#include "platform/desktop/devicemodel.h"
#include "manualapplicationstate.h"
#include "platform/base/manualclock.h"
#include "platform/base/preferences.h"
#include "platform/desktop/systemvolume.h"
#include "recordingnotifications.h"
#include "soundparts.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <memory>
#include <optional>

struct DeviceKind
{
    QString model = QStringLiteral("Test Desktop");
    QString chassis = QStringLiteral("desktop");
};

class AppFixture
{
public:
    // `preferencesFile`, when given, is what the preferences file holds
    // before the app opens it (else there is none: a first run); "->" and a
    // name make it a symbolic link to that name instead.
    explicit AppFixture(const DeviceKind &device = {}, const std::optional<QByteArray> &preferencesFile = std::nullopt);
    ~AppFixture();

    // Names of a listing's entries in its own order.
    static QStringList names(HistoryListing *listing);

    // Shows a screen's page (a QML type of the app, such as "HomeViewPage")
    // with `properties` set, in an offscreen window of phone size. The page
    // is the window's only content; null when it could not be made.
    QQuickItem *show(const QString &pageType, const QVariantMap &properties);
    // Home's state on these services, as the tab container builds it.
    HomeView &home();
    // The owner to hand the root view's factories for a screen a test makes:
    // it goes after any page the fixture shows.
    QObject *screens() { return m_screens.get(); }
    // What `services` is built from, for a test that swaps one part.
    AppServices::Parts parts();
    QQuickWindow *window() const { return m_window.get(); }

    QTemporaryDir dir;
    std::unique_ptr<PersistenceController> store;
    std::unique_ptr<Preferences> preferences;
    ManualClock clock;
    ListeningHistory history{&clock};
    RecordingNotificationService notifications{&clock};
    ManualApplicationState applicationState;
    SystemVolume volume;
    DeviceModel device;
    SoundChoice choice;
    SoundParts media; // the test's own, so no sound comes decoded from another test
    Sound sound;
    std::unique_ptr<SleepTimer> sleepTimer;
    std::unique_ptr<MixSession> mixSession;
    DesktopAddressOpener addressOpener;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<ContentView> root;

private:
    std::unique_ptr<QObject> m_screens = std::make_unique<QObject>();
    std::unique_ptr<HomeView> m_home;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_page;
};
