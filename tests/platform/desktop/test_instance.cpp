// SPDX-License-Identifier: GPL-3.0-or-later
// One running copy per session bus, on a real dbus-daemon of the test's own:
// the first copy owns the name, a later one hands over and the first is
// asked to come to the front; once the first has gone the name is free.
// Without a bus, the data lock: real files as other processes left them,
// and real processes holding it or killed while they held it.
#include "platform/desktop/datalock.h"
#include "platform/desktop/instanceservice.h"
#include "privatebus.h"

#include <QDBusConnection>
#include <QLoggingCategory>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

class TestInstance : public QObject
{
    Q_OBJECT

    QDBusConnection connect(const QString &name) { return m_bus.connect(name); }

    // A later copy claims from a thread of its own: the first copy answers
    // from this thread's event loop, as two processes would.
    InstanceService::Claim claimElsewhere(const QString &connectionName)
    {
        std::atomic<int> result{-1};
        std::thread later([&] {
            InstanceService service;
            result = int(service.claim(connect(connectionName)));
        });
        const bool done = QTest::qWaitFor([&] { return result >= 0; }, 10000);
        later.join();
        return done ? InstanceService::Claim(result.load()) : InstanceService::Claim::Failed;
    }

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("hushvale.*.debug=false"));
        QVERIFY2(!m_bus.address().isEmpty(), "dbus-daemon could not start");
    }

    void aSecondCopyHandsOverAndTheFirstComesForward()
    {
        InstanceService first;
        QSignalSpy activated(&first, &InstanceService::activationRequested);
        QCOMPARE(first.claim(connect(QStringLiteral("first"))), InstanceService::Claim::First);

        QCOMPARE(claimElsewhere(QStringLiteral("second")), InstanceService::Claim::HandedOver);
        QCOMPARE(activated.count(), 1);
        QCOMPARE(claimElsewhere(QStringLiteral("third")), InstanceService::Claim::HandedOver);
        QCOMPARE(activated.count(), 2);
    }

    void theNameIsFreeAgainWhenTheFirstCopyEnds()
    {
        {
            InstanceService first;
            QCOMPARE(first.claim(connect(QStringLiteral("gone"))), InstanceService::Claim::First);
        }
        InstanceService next;
        QCOMPARE(next.claim(connect(QStringLiteral("next"))), InstanceService::Claim::First);
    }

    // Only a live process holding the lock keeps a copy out; what the file
    // holds never does, and what cannot be a lock is said, not waited on.
    void dataLock_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("state");
        QTest::newRow("nothing") << "nothing" << int(DataLock::State::Held);
        QTest::newRow("an empty file") << "empty" << int(DataLock::State::Held);
        QTest::newRow("garbage") << "garbage" << int(DataLock::State::Held);
        QTest::newRow("another host's copy") << "other host" << int(DataLock::State::Held);
        QTest::newRow("a copy killed while it held it") << "killed" << int(DataLock::State::Held);
        QTest::newRow("a live process holds it") << "live" << int(DataLock::State::HeldByAnother);
        QTest::newRow("a folder") << "folder" << int(DataLock::State::Unusable);
        QTest::newRow("a link to another file") << "link" << int(DataLock::State::Unusable);
    }

    void dataLock()
    {
        QFETCH(QString, before);
        QFETCH(int, state);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("running.lock"));
        const QString other = dir.filePath(QStringLiteral("other.txt"));
        const auto write = [](const QString &file, const QByteArray &data) {
            QFile out(file);
            return out.open(QIODevice::WriteOnly) && out.write(data) == data.size();
        };
        QProcess holder;
        if (before == QLatin1String("empty")) {
            QVERIFY(write(path, {}));
        } else if (before == QLatin1String("garbage")) {
            QVERIFY(write(path, QByteArray("\xff\x00 not a lock\n", 16)));
        } else if (before == QLatin1String("other host")) {
            QVERIFY(write(path, "4242\nhushvale\nanother-host.example\n"));
        } else if (before == QLatin1String("killed") || before == QLatin1String("live")) {
            // One process that holds the lock itself, as a copy of the app would.
            holder.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec 9>>\"$0\"; flock 9; exec sleep 30"), path});
            QVERIFY(holder.waitForStarted());
            QTRY_VERIFY(lockedByAnother(path));
            if (before == QLatin1String("killed")) {
                holder.kill();
                QVERIFY(holder.waitForFinished());
            }
        } else if (before == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (before == QLatin1String("link")) {
            QVERIFY(write(other, "kept\n"));
            QVERIFY(QFile::link(other, path));
        }

        {
            const DataLock lock(path);
            QCOMPARE(int(lock.state()), state);
            QCOMPARE(lock.problem().isEmpty(), state != int(DataLock::State::Unusable));
            if (state == int(DataLock::State::Held)) {
                QVERIFY(lockedByAnother(path));
                QFile note(path);
                QVERIFY(note.open(QIODevice::ReadOnly));
                QCOMPARE(note.readAll(), QByteArray::number(QCoreApplication::applicationPid()) + '\n');
            }
        }
        if (state == int(DataLock::State::Held))
            QVERIFY(!lockedByAnother(path)); // let go with the object
        if (before == QLatin1String("link")) {
            QFile kept(other);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("kept\n"));
        }
        if (holder.state() != QProcess::NotRunning) {
            holder.kill();
            holder.waitForFinished();
        }
    }

private:
    // Whether a lock is held on `path` by another open file than ours: taken
    // for a moment when nobody holds it.
    static bool lockedByAnother(const QString &path)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) < 0 && errno == EWOULDBLOCK;
        ::close(fd);
        return busy;
    }

    PrivateBus m_bus;
};

QTEST_GUILESS_MAIN(TestInstance)
#include "test_instance.moc"
