/*
 * Checks that preferences opened where no file exists yet report an empty user name.
 */
#include <QtTest>
#include "app/preferences.h"
class TestPreferences : public QObject { Q_OBJECT private slots: void defaults() { QTemporaryDir d; Preferences p(d.filePath("p.ini")); QCOMPARE(p.userName(), QString()); } };
QTEST_GUILESS_MAIN(TestPreferences)
#include "test_preferences.moc"
