// SPDX-License-Identifier: GPL-3.0-or-later
// Preferences on a real INI file: defaults, durability across processes,
// change announcements, switches as people write them, the first run, and
// whatever else may be at the path: junk, a folder, links that lead nowhere,
// to themselves or to a device, pipes, files too large to be ours.

#include "consolecapture.h"
#include "platform/base/preferences.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Puts what a row names at `path`: "file" (with `content`), "folder",
// "dangling link", "looping link" (a link to itself), "link to file" (a link
// to a sibling file holding `content`), "link to /dev/zero", "fifo", "link
// to fifo", or "none".
bool plant(const QString &kind, const QString &path, const QByteArray &content)
{
    const QByteArray at = QFile::encodeName(path);
    const QString sibling = path + QStringLiteral(".target");
    const auto writeFile = [&](const QString &where) {
        QFile file(where);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };
    if (kind == u"none")
        return true;
    if (kind == u"file")
        return writeFile(path);
    if (kind == u"folder")
        return QDir().mkpath(path);
    if (kind == u"dangling link")
        return ::symlink("nowhere.ini", at.constData()) == 0;
    if (kind == u"looping link")
        return ::symlink(QFileInfo(path).fileName().toUtf8().constData(), at.constData()) == 0;
    if (kind == u"link to file")
        return writeFile(sibling) && ::symlink(QFile::encodeName(sibling).constData(), at.constData()) == 0;
    if (kind == u"link to /dev/zero")
        return ::symlink("/dev/zero", at.constData()) == 0;
    if (kind == u"fifo")
        return ::mkfifo(at.constData(), 0600) == 0;
    if (kind == u"link to fifo")
        return ::mkfifo(QFile::encodeName(sibling).constData(), 0600) == 0
            && ::symlink(QFile::encodeName(sibling).constData(), at.constData()) == 0;
    return false;
}

// The type of what is at `path` itself (a link is a link): S_IFREG, S_IFLNK...
// 0 when there is nothing.
mode_t entryType(const QString &path)
{
    struct stat entry {};
    if (::lstat(QFile::encodeName(path).constData(), &entry) != 0)
        return 0;
    return entry.st_mode & S_IFMT;
}

// Child mode: the same test binary writes one value and exits at once,
// without running any destructor, so only what a write put on disk survives.
int runChild(const QString &mode, const QString &path)
{
    Preferences preferences(path);
    if (mode == u"write") {
        preferences.setUserName(QStringLiteral("Zoë \"quoted\", with = signs"));
        preferences.setIsSkipName(true);
        preferences.setIsBreakTime(true);
        preferences.setWelcomeScreenShown(true);
        preferences.setSaveTime(QDateTime(QDate(2026, 3, 1), QTime(7, 8, 9, 250), Qt::UTC));
        _exit(0);
    }
    if (mode == u"pipe-later") {
        preferences.setUserName(QStringLiteral("Ann"));
        if (!QFile::remove(path) || !plant(QStringLiteral("fifo"), path, {}))
            return 2;
        preferences.setIsSkipName(true);
        return 0;
    }
    // "open": just open the file, so the parent sees what it prints.
    return preferences.userName().isEmpty() ? 0 : 1;
}

QString childOutput(const QString &mode, const QString &path)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HV_PREFS_CHILD"), mode + u':' + path);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForFinished(10000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return QStringLiteral("<child failed>");
    return QString::fromUtf8(child.readAllStandardOutput());
}

} // namespace

class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    void absentKeysReadAsDefaults()
    {
        QTemporaryDir dir;
        Preferences preferences(dir.filePath(QStringLiteral("prefs.ini")));
        QCOMPARE(preferences.userName(), QString());
        QCOMPARE(preferences.isSkipName(), false);
        QCOMPARE(preferences.isBreakTime(), false);
        QCOMPARE(preferences.welcomeScreenShown(), false);
        QVERIFY(!preferences.saveTime().isValid());
        QVERIFY(!QFile::exists(preferences.filePath())); // reading writes nothing
    }

    void writesAreOnDiskWhenTheyReturn()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sub/prefs.ini"));
        QCOMPARE(childOutput(QStringLiteral("write"), path), QString());

        Preferences preferences(path);
        QCOMPARE(preferences.userName(), QStringLiteral("Zoë \"quoted\", with = signs"));
        QCOMPARE(preferences.isSkipName(), true);
        QCOMPARE(preferences.isBreakTime(), true);
        QCOMPARE(preferences.welcomeScreenShown(), true);
        QCOMPARE(preferences.saveTime(), QDateTime(QDate(2026, 3, 1), QTime(7, 8, 9, 250), Qt::UTC));
    }

    void everyKeyAnnouncesItsChange_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("signal");
        QTest::newRow("UserName") << Preferences::KeyUserName << QVariant(QStringLiteral("Ann")) << QByteArray(SIGNAL(userNameChanged()));
        QTest::newRow("isSkipName") << Preferences::KeyIsSkipName << QVariant(true) << QByteArray(SIGNAL(isSkipNameChanged()));
        QTest::newRow("isBreakTime") << Preferences::KeyIsBreakTime << QVariant(true) << QByteArray(SIGNAL(isBreakTimeChanged()));
        QTest::newRow("welcomeScreenShown") << Preferences::KeyWelcomeScreenShown << QVariant(true) << QByteArray(SIGNAL(welcomeScreenShownChanged()));
        QTest::newRow("saveTime") << Preferences::KeySaveTime << QVariant(QDateTime::currentDateTime()) << QByteArray(SIGNAL(saveTimeChanged()));
        QTest::newRow("workMinutes") << Preferences::KeyWorkMinutes << QVariant(50) << QByteArray(SIGNAL(focusTimerChanged()));
        QTest::newRow("breakMinutes") << Preferences::KeyBreakMinutes << QVariant(10) << QByteArray(SIGNAL(focusTimerChanged()));
        QTest::newRow("longBreakMinutes") << Preferences::KeyLongBreakMinutes << QVariant(20) << QByteArray(SIGNAL(focusTimerChanged()));
        QTest::newRow("longBreakEvery") << Preferences::KeyLongBreakEvery << QVariant(4) << QByteArray(SIGNAL(focusTimerChanged()));
        QTest::newRow("autoStartNext") << Preferences::KeyAutoStartNext << QVariant(true) << QByteArray(SIGNAL(focusTimerChanged()));
        QTest::newRow("completedWorkPeriods") << Preferences::KeyCompletedWorkPeriods << QVariant(3) << QByteArray(SIGNAL(completedWorkPeriodsChanged()));
    }

    // The focus timer's numbers as a hand-edited file may hold them: a value
    // of the range is read as it is; anything else is the default, said once.
    void focusTimerNumbersFallBackToTheirDefaults_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("said");
        QTest::newRow("work absent") << QByteArray() << Preferences::KeyWorkMinutes << 25 << false;
        QTest::newRow("work 1") << QByteArray("workMinutes=1") << Preferences::KeyWorkMinutes << 1 << false;
        QTest::newRow("work 90") << QByteArray("workMinutes=90") << Preferences::KeyWorkMinutes << 90 << false;
        QTest::newRow("work 0") << QByteArray("workMinutes=0") << Preferences::KeyWorkMinutes << 25 << true;
        QTest::newRow("work 91") << QByteArray("workMinutes=91") << Preferences::KeyWorkMinutes << 25 << true;
        QTest::newRow("work a word") << QByteArray("workMinutes=lots") << Preferences::KeyWorkMinutes << 25 << true;
        QTest::newRow("work a fraction") << QByteArray("workMinutes=12.5") << Preferences::KeyWorkMinutes << 25 << true;
        QTest::newRow("work empty") << QByteArray("workMinutes=") << Preferences::KeyWorkMinutes << 25 << true;
        QTest::newRow("break absent") << QByteArray() << Preferences::KeyBreakMinutes << 5 << false;
        QTest::newRow("break 1") << QByteArray("breakMinutes=1") << Preferences::KeyBreakMinutes << 1 << false;
        QTest::newRow("break 0") << QByteArray("breakMinutes=0") << Preferences::KeyBreakMinutes << 5 << true;
        QTest::newRow("break 31") << QByteArray("breakMinutes=31") << Preferences::KeyBreakMinutes << 5 << true;
        QTest::newRow("long break absent") << QByteArray() << Preferences::KeyLongBreakMinutes << 15 << false;
        QTest::newRow("long break 60") << QByteArray("longBreakMinutes=60") << Preferences::KeyLongBreakMinutes << 60 << false;
        QTest::newRow("long break 4") << QByteArray("longBreakMinutes=4") << Preferences::KeyLongBreakMinutes << 15 << true;
        QTest::newRow("every absent: off") << QByteArray() << Preferences::KeyLongBreakEvery << 0 << false;
        QTest::newRow("every 0: off") << QByteArray("longBreakEvery=0") << Preferences::KeyLongBreakEvery << 0 << false;
        QTest::newRow("every 2") << QByteArray("longBreakEvery=2") << Preferences::KeyLongBreakEvery << 2 << false;
        QTest::newRow("every 8") << QByteArray("longBreakEvery=8") << Preferences::KeyLongBreakEvery << 8 << false;
        QTest::newRow("every 1") << QByteArray("longBreakEvery=1") << Preferences::KeyLongBreakEvery << 0 << true;
        QTest::newRow("every 9") << QByteArray("longBreakEvery=9") << Preferences::KeyLongBreakEvery << 0 << true;
        QTest::newRow("every -2") << QByteArray("longBreakEvery=-2") << Preferences::KeyLongBreakEvery << 0 << true;
    }

    void focusTimerNumbersFallBackToTheirDefaults()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, key);
        QFETCH(int, value);
        QFETCH(bool, said);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.ini"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[General]\n" + line + "\n");
        }
        Preferences preferences(path);
        const Preferences::Range ranges[] = {Preferences::WorkMinutesRange, Preferences::BreakMinutesRange,
                                             Preferences::LongBreakMinutesRange, Preferences::LongBreakEveryRange};
        const QStringList keys{Preferences::KeyWorkMinutes, Preferences::KeyBreakMinutes,
                               Preferences::KeyLongBreakMinutes, Preferences::KeyLongBreakEvery};
        const Preferences::Range range = ranges[keys.indexOf(key)];
        int first = -1;
        int second = -1;
        const QStringList lines = captureConsole([&] {
            first = preferences.readNumber(key, range);
            second = preferences.readNumber(key, range);
        });
        QCOMPARE(first, value);
        QCOMPARE(second, value);
        QCOMPARE(lines.size(), said ? 1 : 0);
        if (said)
            QVERIFY2(lines.first().startsWith(QStringLiteral("Preference %1 is ").arg(key)), qPrintable(lines.first()));
        // Each typed getter reads through the same range.
        const std::function<int()> getters[] = {[&] { return preferences.workMinutes(); },
                                                [&] { return preferences.breakMinutes(); },
                                                [&] { return preferences.longBreakMinutes(); },
                                                [&] { return preferences.longBreakEvery(); }};
        QCOMPARE(getters[keys.indexOf(key)](), value);
    }

    // The app's own writes keep to the ranges: one out of range is said and
    // leaves the stored value as it was.
    void focusTimerWritesOutOfRangeAreRefused()
    {
        QTemporaryDir dir;
        Preferences preferences(dir.filePath(QStringLiteral("prefs.ini")));
        preferences.setWorkMinutes(50);
        preferences.setLongBreakEvery(4);
        QSignalSpy spy(&preferences, &Preferences::focusTimerChanged);
        const QStringList lines = captureConsole([&] {
            preferences.setWorkMinutes(200);
            preferences.setLongBreakEvery(1);
        });
        QCOMPARE(lines.size(), 2);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(preferences.workMinutes(), 50);
        QCOMPARE(preferences.longBreakEvery(), 4);
        preferences.setLongBreakEvery(0);
        QCOMPARE(preferences.longBreakEvery(), 0);
        Preferences reopened(preferences.filePath());
        QCOMPARE(reopened.workMinutes(), 50);
        QCOMPARE(reopened.longBreakEvery(), 0);
        QCOMPARE(reopened.autoStartNext(), false);
    }

    void everyKeyAnnouncesItsChange()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, signal);
        QTemporaryDir dir;
        Preferences preferences(dir.filePath(QStringLiteral("prefs.ini")));
        QSignalSpy spy(&preferences, signal.constData());

        preferences.write(key, value);
        QCOMPARE(spy.count(), 1);
        preferences.write(key, value); // the same value again is no change
        QCOMPARE(spy.count(), 1);
        preferences.remove(key);
        QCOMPARE(spy.count(), 2);
        QVERIFY(!preferences.contains(key));
    }

    void aSaveTimeThatIsNotADateReadsAsAbsent_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("text") << QStringLiteral("yesterday");
        QTest::newRow("number") << QStringLiteral("12345");
        QTest::newRow("empty") << QString();
    }

    void aSaveTimeThatIsNotADateReadsAsAbsent()
    {
        QFETCH(QString, stored);
        QTemporaryDir dir;
        Preferences preferences(dir.filePath(QStringLiteral("prefs.ini")));
        preferences.write(Preferences::KeySaveTime, stored);
        QVERIFY(preferences.contains(Preferences::KeySaveTime));
        QVERIFY(!preferences.saveTime().isValid());
    }

    void switchesReadAsWritten_data()
    {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<bool>("value");
        for (const char *yes : {"true", "True", "yes", "YES", "on", "1", "2", "-1", " yes "})
            QTest::newRow(yes) << QByteArray(yes) << true;
        for (const char *no : {"false", "no", "off", "Off", "0", "0.0", "", "maybe", "nan"})
            QTest::newRow(*no ? no : "empty") << QByteArray(no) << false;
    }

    void switchesReadAsWritten()
    {
        QFETCH(QByteArray, written);
        QFETCH(bool, value);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (const QString &key : {Preferences::KeyIsSkipName, Preferences::KeyIsBreakTime, Preferences::KeyWelcomeScreenShown})
            file.write(key.toUtf8() + '=' + written + '\n');
        file.close();

        Preferences preferences(path);
        QCOMPARE(preferences.isSkipName(), value);
        QCOMPARE(preferences.isBreakTime(), value);
        QCOMPARE(preferences.welcomeScreenShown(), value);
    }

    // The first-run clean-up of the history is due only when there was
    // nothing at all at the path, and only until Home has appeared once.
    void historyCleanUpOnlyOnARealFirstRun_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("due");
        QTest::newRow("no file: the first run") << "none" << QByteArray() << true;
        QTest::newRow("shown, as the app writes it") << "file" << QByteArray("welcomeScreenShown=true\n") << false;
        QTest::newRow("shown, as a person writes it") << "file" << QByteArray("welcomeScreenShown=yes\n") << false;
        QTest::newRow("shown as 2") << "file" << QByteArray("welcomeScreenShown=2\n") << false;
        QTest::newRow("a file without the key") << "file" << QByteArray("UserName=Ann\n") << false;
        QTest::newRow("a file saying it was not shown") << "file" << QByteArray("welcomeScreenShown=no\n") << false;
        QTest::newRow("an empty file") << "file" << QByteArray("") << false;
        QTest::newRow("a damaged file, set aside") << "file" << QByteArray("\0\xff\xfe junk", 9) << false;
        QTest::newRow("a file that cannot be read") << "folder" << QByteArray() << false;
        // A link is something: preferences lost, never a first run.
        QTest::newRow("a link to nowhere") << "dangling link" << QByteArray() << false;
        QTest::newRow("a link to itself") << "looping link" << QByteArray() << false;
        QTest::newRow("a link to a file of ours") << "link to file" << QByteArray("welcomeScreenShown=true\n") << false;
    }

    void historyCleanUpOnlyOnARealFirstRun()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(bool, due);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.ini"));
        QVERIFY(plant(kind, path, content));

        std::unique_ptr<Preferences> preferences;
        captureConsole([&] { preferences = std::make_unique<Preferences>(path); });
        QCOMPARE(preferences->historyCleanUpDue(), due);
        QCOMPARE(preferences->isFirstRun(), due);
        captureConsole([&] { preferences->setWelcomeScreenShown(true); });
        QVERIFY(!preferences->historyCleanUpDue());
    }

    // Whatever is at the path, the start goes on at once with defaults and a
    // line; what was there is kept beside it, untouched and of the same kind
    // (a link stays a link), and a fresh file takes its place. Each opens in
    // a child process, which must finish within 10 s and 1 GiB.
    void badFilesGiveDefaultsAndALine_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("line");
        QByteArray garbage;
        for (int i = 0; i < 4096; ++i)
            garbage.append(static_cast<char>((i * 7919) % 256));
        const QString damaged = QStringLiteral("is not readable as preferences; using defaults");
        QTest::newRow("garbage") << "file" << garbage << damaged;
        QTest::newRow("unreadable") << "folder" << QByteArray() << QStringLiteral("cannot be read; using defaults");
        QTest::newRow("a link to nowhere") << "dangling link" << QByteArray() << damaged;
        QTest::newRow("a link to itself") << "looping link" << QByteArray() << damaged;
        QTest::newRow("a link to /dev/zero") << "link to /dev/zero" << QByteArray() << damaged;
        QTest::newRow("a named pipe") << "fifo" << QByteArray() << damaged;
        QTest::newRow("a link to a named pipe") << "link to fifo" << QByteArray() << damaged;
        QTest::newRow("a 20 MB value") << "file"
                                        << (QByteArray("[General]\nUserName=") + QByteArray(20 * 1024 * 1024, 'a') + '\n')
                                        << damaged;
    }

    void badFilesGiveDefaultsAndALine()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(QString, line);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.ini"));
        QVERIFY(plant(kind, path, content));
        const mode_t planted = entryType(path);

        const QString output = childOutput(QStringLiteral("open"), path);
        QVERIFY2(output.contains(path) && output.contains(line), qPrintable(output));
        const QString aside = path + QStringLiteral(".corrupt");
        if (kind == u"folder") {
            // Not ours to move: read nothing, write nothing over it.
            QCOMPARE(entryType(path), mode_t(S_IFDIR));
            QCOMPARE(entryType(aside), mode_t(0));
        } else {
            // The damaged entry is kept aside, not lost, and not followed;
            // a fresh file takes its place at once, so the next start is no
            // first run.
            QCOMPARE(entryType(aside), planted);
            if (kind == u"file")
                QCOMPARE(QFileInfo(aside).size(), content.size());
            QCOMPARE(entryType(path), mode_t(S_IFREG));
            QCOMPARE(QFileInfo(path).size(), 0);
        }

        std::unique_ptr<Preferences> preferences;
        captureConsole([&] { preferences = std::make_unique<Preferences>(path); });
        QCOMPARE(preferences->userName(), QString());
        QCOMPARE(preferences->isSkipName(), false);
        QVERIFY(!preferences->saveTime().isValid());
        QVERIFY(!preferences->isFirstRun());
        captureConsole([&] { preferences->setUserName(QStringLiteral("Ann")); }); // no crash, and readable in this run
        QCOMPARE(preferences->userName(), QStringLiteral("Ann"));
        if (kind != u"folder")
            QCOMPARE(Preferences(path).userName(), QStringLiteral("Ann"));
    }

    // Something put at the path while the app runs gets the same look at
    // the next write, which must not wait for a writer to the pipe (in a
    // child process, which must finish within 10 s).
    void aPipePutInPlaceLaterIsSetAside()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.ini"));
        const QString output = childOutput(QStringLiteral("pipe-later"), path);
        QCOMPARE(output, QStringLiteral("Preferences file %1 is not readable as preferences; writing a new one\n").arg(path));
        QCOMPARE(entryType(path + QStringLiteral(".corrupt")), mode_t(S_IFIFO));
        Preferences reread(path);
        QCOMPARE(reread.userName(), QStringLiteral("Ann"));
        QCOMPARE(reread.isSkipName(), true);
    }

    // What the app writes it can read again: a value too long to keep is
    // refused, and the file keeps what it had.
    void aValueTooLongToKeepIsNotStored()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.ini"));
        Preferences preferences(path);
        preferences.setUserName(QStringLiteral("Ann"));
        QSignalSpy changed(&preferences, &Preferences::userNameChanged);
        const QStringList printed = captureConsole([&] { preferences.setUserName(QString(20 * 1024 * 1024, u'a')); });
        QCOMPARE(printed, QStringList{QStringLiteral("Preference UserName is too long to keep (20971520 characters); not stored")});
        QCOMPARE(changed.count(), 0);
        QCOMPARE(preferences.userName(), QStringLiteral("Ann"));
        QVERIFY(QFileInfo(path).size() < 1024);
        // The longest value kept reads back whole.
        const QString longest(16 * 1024, u'\u00e9');
        preferences.setUserName(longest);
        QCOMPARE(Preferences(path).userName(), longest);
    }
};

int main(int argc, char *argv[])
{
    const QString child = qEnvironmentVariable("HV_PREFS_CHILD");
    if (!child.isEmpty()) {
        // A start that reads without bound fails here rather than taking the
        // machine's memory.
        const rlimit memory = {rlim_t(1) << 30, rlim_t(1) << 30};
        setrlimit(RLIMIT_AS, &memory);
        QCoreApplication application(argc, argv);
        const qsizetype colon = child.indexOf(u':');
        return runChild(child.left(colon), child.mid(colon + 1));
    }
    QCoreApplication application(argc, argv);
    TestPreferences test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_preferences.moc"
