// SPDX-License-Identifier: GPL-3.0-or-later
// Preferences on a real INI file: defaults, durability across processes,
// change announcements, switches as people write them, the first run, and
// files that are garbage or cannot be read.

#include "consolecapture.h"
#include "platform/base/preferences.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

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

    // The first-run clean-up of the history is due only when there was no
    // preferences file at all, and only until Home has appeared once.
    void historyCleanUpOnlyOnARealFirstRun_data()
    {
        QTest::addColumn<QByteArray>("content"); // "<none>": no file; "<folder>": unreadable
        QTest::addColumn<bool>("due");
        QTest::newRow("no file: the first run") << QByteArray("<none>") << true;
        QTest::newRow("shown, as the app writes it") << QByteArray("welcomeScreenShown=true\n") << false;
        QTest::newRow("shown, as a person writes it") << QByteArray("welcomeScreenShown=yes\n") << false;
        QTest::newRow("shown as 2") << QByteArray("welcomeScreenShown=2\n") << false;
        QTest::newRow("a file without the key") << QByteArray("UserName=Ann\n") << false;
        QTest::newRow("a file saying it was not shown") << QByteArray("welcomeScreenShown=no\n") << false;
        QTest::newRow("an empty file") << QByteArray("") << false;
        QTest::newRow("a damaged file, set aside") << QByteArray("\0\xff\xfe junk", 9) << false;
        QTest::newRow("a file that cannot be read") << QByteArray("<folder>") << false;
    }

    void historyCleanUpOnlyOnARealFirstRun()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, due);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.ini"));
        if (content == "<folder>") {
            QVERIFY(QDir().mkpath(path));
        } else if (content != "<none>") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }

        std::unique_ptr<Preferences> preferences;
        captureConsole([&] { preferences = std::make_unique<Preferences>(path); });
        QCOMPARE(preferences->historyCleanUpDue(), due);
        QCOMPARE(preferences->isFirstRun(), due);
        captureConsole([&] { preferences->setWelcomeScreenShown(true); });
        QVERIFY(!preferences->historyCleanUpDue());
    }

    void badFilesGiveDefaultsAndALine_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: the path is a folder
        QTest::addColumn<QString>("line");
        QByteArray garbage;
        for (int i = 0; i < 4096; ++i)
            garbage.append(static_cast<char>((i * 7919) % 256));
        QTest::newRow("garbage") << garbage << QStringLiteral("is not readable as preferences; using defaults");
        QTest::newRow("unreadable") << QByteArray() << QStringLiteral("cannot be read; using defaults");
    }

    void badFilesGiveDefaultsAndALine()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, line);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.ini"));
        if (content.isEmpty()) {
            QVERIFY(QDir().mkpath(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }

        const QString output = childOutput(QStringLiteral("open"), path);
        QVERIFY2(output.contains(path) && output.contains(line), qPrintable(output));
        if (!content.isEmpty()) // the damaged file is kept aside, not lost
            QCOMPARE(QFileInfo(path + QStringLiteral(".corrupt")).size(), content.size());

        Preferences preferences(path);
        QCOMPARE(preferences.userName(), QString());
        QCOMPARE(preferences.isSkipName(), false);
        QVERIFY(!preferences.saveTime().isValid());
        preferences.setUserName(QStringLiteral("Ann")); // no crash, and readable in this run
        QCOMPARE(preferences.userName(), QStringLiteral("Ann"));
    }
};

int main(int argc, char *argv[])
{
    const QString child = qEnvironmentVariable("HV_PREFS_CHILD");
    if (!child.isEmpty()) {
        QCoreApplication application(argc, argv);
        const qsizetype colon = child.indexOf(u':');
        return runChild(child.left(colon), child.mid(colon + 1));
    }
    QCoreApplication application(argc, argv);
    TestPreferences test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_preferences.moc"
