// SPDX-License-Identifier: GPL-3.0-or-later
// The Sleep Assistant and Search tabs through the real QML of the tab
// container, offscreen: typing (and composing) narrows the grid, Ctrl+F and
// Tab reach the field and the cards, a Search card opens the player with the
// search flag until it plays, a Sleep card records its sound in Home's
// history, and a listen the history could not keep is said in the window.

#include "appfixture.h"
#include "consolecapture.h"
#include "player/playerview2.h"
#include "quickdriver.h"
#include "writelock.h"

#include <QAccessible>
#include <QInputMethodEvent>
#include <QLoggingCategory>
#include <QtTest>

class TestBrowseUi : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppFixture> m_fixture;
    QQuickItem *m_root = nullptr;

    QQuickWindow *window() const { return m_fixture->window(); }
    QQuickItem *item(const QString &name, QQuickItem *within = nullptr) const
    {
        return hvtest::findItem(within ? within : m_root, name);
    }
    QQuickItem *searchView() const { return item(QStringLiteral("searchView")); }
    QQuickItem *field() const { return item(QStringLiteral("searchField")); }
    // The cards the Search grid shows, in order.
    QStringList searchCards() const
    {
        QStringList names;
        collectCards(item(QStringLiteral("searchGrid")), names);
        return names;
    }
    static void collectCards(QQuickItem *under, QStringList &names)
    {
        if (!under)
            return;
        for (QQuickItem *child : under->childItems()) {
            if (child->objectName().startsWith(QLatin1String("card_")) && hvtest::isShown(child))
                names.append(child->objectName().mid(5));
            else
                collectCards(child, names);
        }
    }
    PlayerView2 *player() const
    {
        QQuickItem *page = item(QStringLiteral("playerView"));
        return page ? page->property("view").value<PlayerView2 *>() : nullptr;
    }
    // A navigation stack with its player screen shown (or not) and still.
    bool settled(const QString &stackName, bool playerShown) const
    {
        QQuickItem *stack = item(stackName);
        return stack && !stack->property("busy").toBool() && (player() != nullptr) == playerShown;
    }
    // Laid out inside the window, where a user can see and tap it.
    bool onScreen(QQuickItem *target) const
    {
        if (!hvtest::isShown(target))
            return false;
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        return QRectF(QPointF(0, 0), window()->size()).contains(centre);
    }
    void tap(QQuickItem *target)
    {
        QVERIFY(target);
        QTRY_VERIFY(onScreen(target));
        captureConsole([&] { hvtest::tap(window(), target); });
    }
    void openTab(const QString &label) { tap(item(QStringLiteral("tab_") + label)); }

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("hushvale.*.debug=false")); }

    void init()
    {
        m_fixture = std::make_unique<AppFixture>();
        m_fixture->preferences->setIsSkipName(true);
        m_fixture->preferences->setWelcomeScreenShown(true);
        m_root = m_fixture->show(QStringLiteral("ContentViewPage"), {{"view", QVariant::fromValue(m_fixture->root.get())}});
        QVERIFY(m_root);
        window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        QTRY_VERIFY(hvtest::isShown(item(QStringLiteral("homeView"))));
    }

    void cleanup() { m_fixture.reset(); }

    void typingNarrowsTheGrid()
    {
        openTab(QStringLiteral("Search"));
        QTRY_VERIFY(field() && field()->hasActiveFocus()); // focused on entering the tab
        QCOMPARE(searchCards().size(), 15);
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(field());
        QVERIFY(access);
        QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Type name of sound"));

        hvtest::type(window(), field(), QStringLiteral("RAIN"));
        QCOMPARE(searchCards(), (QStringList{"Rainforest", "Rain", "Thunderstorm and light rain", "Train"}));
        // A card the filter took away is gone, not merely covered.
        QVERIFY(!item(QStringLiteral("card_Airplane"), searchView()));

        QTest::keyClick(window(), Qt::Key_Space); // "rain ": nothing
        QCOMPARE(searchCards(), QStringList());
        QVERIFY(hvtest::isShown(field()));
        QTest::keyClick(window(), Qt::Key_Backspace);
        QCOMPARE(searchCards().size(), 4);

        // A word still being composed by an input method counts as typed.
        field()->setProperty("text", QString());
        QInputMethodEvent composing(QStringLiteral("air"), {});
        QCoreApplication::sendEvent(field(), &composing);
        QCOMPARE(searchCards(), (QStringList{"Airplane", "Air Conditioner", "Airport"}));
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("fire"));
        QCoreApplication::sendEvent(field(), &committed);
        QCOMPARE(searchCards(), QStringList{"Fire"});
    }

    void keyboardReachesFieldAndCards()
    {
        // Ctrl+F from Home: the Search tab with its field focused.
        QTest::keyClick(window(), Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(hvtest::isShown(searchView()));
        QVERIFY(field()->hasActiveFocus());
        hvtest::type(window(), field(), QStringLiteral("air"));

        // Tab goes through the cards in order; Enter starts the one focused.
        QTest::keyClick(window(), Qt::Key_Tab);
        QVERIFY(item(QStringLiteral("card_Airplane"), searchView())->hasActiveFocus());
        QTest::keyClick(window(), Qt::Key_Tab);
        QVERIFY(item(QStringLiteral("card_Air Conditioner"), searchView())->hasActiveFocus());
        QTest::keyClick(window(), Qt::Key_Tab);
        QVERIFY(item(QStringLiteral("card_Airport"), searchView())->hasActiveFocus());
        captureConsole([&] { QTest::keyClick(window(), Qt::Key_Return); });
        QTRY_VERIFY(settled(QStringLiteral("searchNavigation"), true));
        QCOMPARE(player()->name(), QStringLiteral("Airport"));

        // Ctrl+F on the player screen goes back to the field, query kept.
        QTest::keyClick(window(), Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(settled(QStringLiteral("searchNavigation"), false));
        QTRY_VERIFY(field()->hasActiveFocus());
        QCOMPARE(field()->property("text").toString(), QStringLiteral("air"));
    }

    void searchCardOpensThePlayerFromSearch()
    {
        openTab(QStringLiteral("Search"));
        QTRY_VERIFY(field() && field()->hasActiveFocus());
        hvtest::type(window(), field(), QStringLiteral("fire"));
        tap(item(QStringLiteral("card_Fire"), searchView()));
        QTRY_VERIFY(settled(QStringLiteral("searchNavigation"), true));
        QCOMPARE(player()->name(), QStringLiteral("Fire"));
        QCOMPARE(player()->fromSearch(), true);
        QCOMPARE(player()->isCoreData(), false);

        tap(item(QStringLiteral("playPauseButton")));
        QVERIFY(m_fixture->sound.isPlay());
        QCOMPARE(player()->fromSearch(), false);

        // The query outlives the player screen and a visit to another tab.
        tap(item(QStringLiteral("backButton")));
        QTRY_VERIFY(settled(QStringLiteral("searchNavigation"), false));
        openTab(QStringLiteral("Home"));
        QTRY_VERIFY(hvtest::isShown(item(QStringLiteral("homeView"))));
        openTab(QStringLiteral("Search"));
        QTRY_VERIFY(hvtest::isShown(searchView()));
        QCOMPARE(field()->property("text").toString(), QStringLiteral("fire"));
        QCOMPARE(searchCards(), QStringList{"Fire"});
    }

    // Another writer holds the store for longer than a listen waits: the
    // window says so, once, and the notice goes when dismissed.
    void aListenThatCouldNotBeKeptIsSaid()
    {
        WriteLock lock(m_fixture->store->filePath());
        QVERIFY(lock.isHeld());
        openTab(QStringLiteral("Sleep Assistant"));
        QQuickItem *sleep = item(QStringLiteral("sleepAssistantView"));
        QTRY_VERIFY(hvtest::isShown(sleep));
        QQuickItem *target = item(QStringLiteral("card_Rain"), sleep);
        QVERIFY(target);
        target->forceActiveFocus();
        tap(target);
        QTRY_VERIFY(settled(QStringLiteral("sleepNavigation"), true));
        tap(item(QStringLiteral("playPauseButton")));
        QVERIFY(m_fixture->sound.isPlay());

        QQuickItem *notice = item(QStringLiteral("historyNotice"));
        QVERIFY(notice);
        QVERIFY(!hvtest::isShown(notice)); // still waiting for the store
        captureConsole([&] { m_fixture->clock.advance(ListeningHistory::BusyWaitMs); });
        QTRY_VERIFY(onScreen(notice));
        const QString text = item(QStringLiteral("historyNoticeText"))->property("text").toString();
        QVERIFY2(text.startsWith(QStringLiteral("\"Rain\" could not be added to Recently listened.")) &&
                     text.contains(m_fixture->store->filePath()) && text.endsWith(QStringLiteral("database is locked.")),
                 qPrintable(text));
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(notice);
        QVERIFY(access);
        QCOMPARE(access->role(), QAccessible::AlertMessage);
        QCOMPARE(access->text(QAccessible::Name), text);
        QVERIFY(m_fixture->sound.isPlay()); // the sound plays on
        QCOMPARE(m_fixture->root->homeItems()->count(), 0);

        tap(item(QStringLiteral("historyNoticeDismiss")));
        QTRY_VERIFY(!hvtest::isShown(notice));
    }

    void sleepCardsOpenThePlayerAndRecord_data()
    {
        QTest::addColumn<QString>("card");
        QTest::newRow("first card") << QStringLiteral("Air Conditioner");
        QTest::newRow("last row, second card") << QStringLiteral("Frogs and birds");
    }

    void sleepCardsOpenThePlayerAndRecord()
    {
        QFETCH(QString, card);
        openTab(QStringLiteral("Sleep Assistant"));
        QQuickItem *sleep = item(QStringLiteral("sleepAssistantView"));
        QTRY_VERIFY(hvtest::isShown(sleep));
        QQuickItem *target = item(QStringLiteral("card_") + card, sleep);
        QVERIFY(target);
        // Scrolled into view by the keyboard, then tapped.
        target->forceActiveFocus();
        tap(target);
        QTRY_VERIFY(settled(QStringLiteral("sleepNavigation"), true));
        QCOMPARE(player()->name(), card);
        QCOMPARE(player()->isCoreData(), false);
        QCOMPARE(player()->fromSearch(), false);

        tap(item(QStringLiteral("playPauseButton")));
        QVERIFY(m_fixture->sound.isPlay());
        QCOMPARE(player()->fromSearch(), false);
        QCOMPARE(AppFixture::names(m_fixture->root->homeItems()), QStringList{card});

        tap(item(QStringLiteral("backButton")));
        QTRY_VERIFY(settled(QStringLiteral("sleepNavigation"), false));
        openTab(QStringLiteral("Home"));
        QTRY_VERIFY(hvtest::isShown(item(QStringLiteral("historyCard0"))));
        QCOMPARE(item(QStringLiteral("historyCard0"))->property("accessibleName").toString(),
                 card + QStringLiteral(", recently listened"));
    }
};

QTEST_MAIN(TestBrowseUi)
#include "test_browseui.moc"
