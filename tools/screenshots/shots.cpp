// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the real app offscreen, scene by scene, and saves what a user sees.
// Usage: hushvale-shots <output folder> [language]
// With a language ("de", "ar") the app shows that translation and each file
// name ends in "-<language>".

#include "app/contentview.h"
#include "app/hushvaleapp.h"
#include "common/language.h"
#include "history/focuslog.h"
#include "history/persistencecontroller.h"
#include "quickdriver.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

QString g_suffix; // "-de" for the German shots

bool save(QQuickWindow *window, const QString &folder, const QString &name)
{
    QTest::qWait(400); // let transitions finish
    const QImage image = window->grabWindow();
    const QString path = QDir(folder).filePath(name + g_suffix + QStringLiteral(".png"));
    if (image.isNull() || !image.save(path)) {
        std::fprintf(stderr, "could not save %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

QQuickItem *find(QQuickWindow *window, const char *objectName)
{
    return hvtest::findItem(window, QString::fromLatin1(objectName));
}

// Scrolls the screen holding `item` to its end, or back to its top.
bool scroll(QQuickItem *item, bool toEnd)
{
    for (QQuickItem *up = item; up; up = up->parentItem()) {
        if (up->inherits("QQuickFlickable")) {
            const qreal end = std::max(0.0, up->property("contentHeight").toReal() - up->height());
            up->setProperty("contentY", toEnd ? end : 0.0);
            return true;
        }
    }
    return false;
}

// A tap on a slider `fraction` of the way along its groove.
void tapAlong(QQuickWindow *window, QQuickItem *slider, qreal fraction)
{
    // The handle's middle travels the groove less the handle's width.
    const auto *handle = slider->property("handle").value<QQuickItem *>();
    const qreal knob = handle ? handle->width() : 0.0;
    const qreal left = slider->property("leftPadding").toReal() + knob / 2;
    const qreal groove = slider->property("availableWidth").toReal() - knob;
    const QPointF point = slider->mapToScene(QPointF(left + fraction * groove, slider->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, point.toPoint());
}

// A week of focus for the chart: a few work periods a day, most run to
// their end, and the breaks between them.
void recordAWeek()
{
    StoreError error;
    const auto store = PersistenceController::open(PersistenceController::defaultStorePath(), error);
    if (!store)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const int perDay[] = {2, 4, 1, 3, 0, 5, 2};
    for (int back = 6; back >= 0; --back) {
        QDateTime start = QDateTime(FocusPeriod::dayOf(now).addDays(-back), QTime(9, 0), Qt::LocalTime);
        for (int i = 0; i < perDay[6 - back]; ++i) {
            const bool last = i == perDay[6 - back] - 1;
            store->focusLog()->record({start, 1500, last && back % 2 ? 900 : 1500, FocusPeriod::Kind::Work,
                                       !(last && back % 2), QStringLiteral("Rain")});
            store->focusLog()->record({start.addSecs(1500), 300, 300, FocusPeriod::Kind::Break, true, QStringLiteral("Rain")});
            start = start.addSecs(1800);
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [language]\n", argv[0]);
        return 2;
    }
    // A first launch: empty config and data folders, no display needed.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
    // Without a display the offscreen platform and the software scene graph
    // draw the same screens (effects are pictures, drawn by the app).
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // No session bus of the user's: nothing to publish to, and none to start.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home.filePath(QStringLiteral("no-bus")).toUtf8());
    if (argc > 2) {
        qputenv("LANGUAGE", argv[2]);
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        g_suffix = QLatin1Char('-') + QString::fromLocal8Bit(argv[2]);
    }
    QGuiApplication application(argc, argv);
    if (argc > 2 && useDesktopLanguage(application).isEmpty()) {
        std::fprintf(stderr, "no translation for %s\n", argv[2]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    HushvaleApp::nameApplication();
    recordAWeek();

    HushvaleApp app;
    if (!app.launch())
        return 1;
    QQuickWindow *window = app.window();
    if (!QTest::qWaitFor([&] { return find(window, "getNameFromUser") != nullptr; }, 5000))
        return 1;
    if (!save(window, folder, QStringLiteral("name-entry")))
        return 1;

    // Type a name and press "Done", as a user would.
    hvtest::type(window, find(window, "nameField"), QStringLiteral("Ann"));
    hvtest::tap(window, find(window, "doneButton"));
    if (!QTest::qWaitFor([&] { return find(window, "tabContainer") && !find(window, "getNameFromUser"); }, 5000))
        return 1;
    if (!save(window, folder, QStringLiteral("tabs")))
        return 1;

    // Listen to two suggestions, the last one left playing for its shot.
    QQuickItem *stack = find(window, "homeNavigation");
    auto settled = [&](bool playerShown) {
        return QTest::qWaitFor([&] {
            return !stack->property("busy").toBool() && (find(window, "playerView") != nullptr) == playerShown;
        }, 5000);
    };
    for (const char *card : {"suggestionCard1", "suggestionCard0"}) {
        hvtest::tap(window, find(window, card));
        if (!settled(true))
            return 1;
        hvtest::tap(window, find(window, "playPauseButton"));
        if (std::strcmp(card, "suggestionCard0") == 0) {
            if (!save(window, folder, QStringLiteral("player-playing")))
                return 1;
            // A sleep timer of 30 minutes, shown with its menu open again.
            hvtest::tap(window, find(window, "sleepTimerButton"));
            if (!QTest::qWaitFor([&] { return hvtest::isShown(find(window, "sleepChoice30")); }, 5000))
                return 1;
            hvtest::tap(window, find(window, "sleepChoice30"));
            if (!QTest::qWaitFor([&] { return hvtest::isShown(find(window, "sleepTimerLine")); }, 5000))
                return 1;
            QTest::qWait(400);
            hvtest::tap(window, find(window, "sleepTimerButton"));
            if (!QTest::qWaitFor([&] { return hvtest::isShown(find(window, "sleepChoice30")); }, 5000)
                || !save(window, folder, QStringLiteral("sleep-timer")))
                return 1;
            hvtest::tap(window, find(window, "sleepChoice0"));
        }
        hvtest::tap(window, find(window, "playPauseButton"));
        hvtest::tap(window, find(window, "backButton"));
        if (!settled(false))
            return 1;
    }
    if (!save(window, folder, QStringLiteral("home-history")))
        return 1;

    // A mix on Rain's player screen: Wind in space and Fire beside it, Fire
    // at 40 %, saved as "Night"; the sheet shown at its end, its list there.
    // Then Home at its end, with the mix's tile.
    hvtest::tap(window, find(window, "suggestionCard0"));
    if (!settled(true))
        return 1;
    hvtest::tap(window, find(window, "mixButton"));
    if (!QTest::qWaitFor([&] { return hvtest::isShown(find(window, "mixSwitch6")); }, 5000))
        return 1;
    QTest::qWait(400);
    hvtest::tap(window, find(window, "mixSwitch6"));
    QQuickItem *fire = find(window, "mixSwitch13");
    hvtest::scrollIntoView(fire);
    QTest::qWait(100);
    hvtest::tap(window, fire);
    tapAlong(window, find(window, "mixLevel13"), 0.4);
    hvtest::tap(window, find(window, "saveMixButton"));
    if (!QTest::qWaitFor([&] { return hvtest::isShown(find(window, "mixNameDialogField")); }, 5000))
        return 1;
    hvtest::type(window, find(window, "mixNameDialogField"), QStringLiteral("Night"));
    hvtest::tap(window, find(window, "mixNameDialogAnswer"));
    if (!QTest::qWaitFor([&] { return hvtest::isShown(find(window, "playMix0")); }, 5000))
        return 1;
    if (!scroll(find(window, "playMix0"), true) || !save(window, folder, QStringLiteral("mix-sheet")))
        return 1;
    QTest::keyClick(window, Qt::Key_Escape);
    if (!QTest::qWaitFor([&] { return !hvtest::isShown(find(window, "mixSheetPage")); }, 5000))
        return 1;
    hvtest::tap(window, find(window, "backButton"));
    if (!settled(false))
        return 1;
    // Home, at its end: the saved mix's tile under the suggestions.
    if (!QTest::qWaitFor([&] { return hvtest::isShown(find(window, "mixTile0")); }, 5000)
        || !scroll(find(window, "yourMixesTitle"), true) || !save(window, folder, QStringLiteral("home-mixes"))
        || !scroll(find(window, "yourMixesTitle"), false))
        return 1;

    // The Study & Foucs tab, then its timer a few seconds after Play.
    hvtest::tap(window, find(window, "tab_Study & Foucs"));
    if (!QTest::qWaitFor([&] { return hvtest::isShown(find(window, "workView")); }, 5000))
        return 1;
    if (!save(window, folder, QStringLiteral("study-focus")))
        return 1;
    // Under the cards, the week's focus.
    if (!scroll(find(window, "focusChart"), true) || !save(window, folder, QStringLiteral("focus-statistics"))
        || !scroll(find(window, "pomodoroCard"), false))
        return 1;
    hvtest::tap(window, find(window, "pomodoroCard"));
    QQuickItem *work = find(window, "workNavigation");
    if (!QTest::qWaitFor([&] { return hvtest::isShown(find(window, "timerView")) && !work->property("busy").toBool(); },
                         5000))
        return 1;
    hvtest::tap(window, find(window, "timerPlayPauseButton"));
    QTest::qWait(3000);
    if (!save(window, folder, QStringLiteral("timer-counting")))
        return 1;
    // The Sleep Assistant tab, then Search with a query typed.
    hvtest::tap(window, find(window, "tab_Sleep Assistant"));
    if (!save(window, folder, QStringLiteral("sleep-assistant")))
        return 1;
    hvtest::tap(window, find(window, "tab_Search"));
    hvtest::type(window, find(window, "searchField"), QStringLiteral("air"));
    if (!save(window, folder, QStringLiteral("search-air")))
        return 1;
    // Settings, then its problem-report composer with a line typed.
    hvtest::tap(window, find(window, "tab_Settings"));
    if (!QTest::qWaitFor([&] { return hvtest::isShown(find(window, "settingsView")); }, 5000)
        || !save(window, folder, QStringLiteral("settings")))
        return 1;
    // Its last section, the focus timer's.
    if (!scroll(find(window, "focusTimerSection"), true) || !save(window, folder, QStringLiteral("settings-focus-timer")))
        return 1;
    hvtest::tap(window, find(window, "reportProblemRow"));
    if (!QTest::qWaitFor([&] { return find(window, "mailBody") != nullptr; }, 5000))
        return 1;
    hvtest::type(window, find(window, "mailBody"), QStringLiteral("The rain stops after an hour."));
    if (!save(window, folder, QStringLiteral("mail-composer")))
        return 1;
    return 0;
}
