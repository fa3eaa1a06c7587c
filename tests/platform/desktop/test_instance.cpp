// SPDX-License-Identifier: GPL-3.0-or-later
// One running copy per session bus, on a real dbus-daemon of the test's own:
// the first copy owns the name, a later one hands over and the first is
// asked to come to the front; once the first has gone the name is free.
#include "platform/desktop/instanceservice.h"
#include "privatebus.h"

#include <QDBusConnection>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <thread>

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

private:
    PrivateBus m_bus;
};

QTEST_GUILESS_MAIN(TestInstance)
#include "test_instance.moc"
