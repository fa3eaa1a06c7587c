// SPDX-License-Identifier: GPL-3.0-or-later
// The Search and Sleep Assistant screens' state: which cards a query keeps,
// row by row, on the real catalogue and on a small one with accented and
// special-cased letters; and the flags a card tap hands to the player.

#include "appfixture.h"
#include "browse/cataloguerole.h"
#include "browse/soundgridfilter.h"
#include "browse/soundgridmodel.h"
#include "browse/searchview.h"
#include "browse/sleepassistant.h"
#include "common/cardselection.h"
#include "consolecapture.h"
#include "player/playerview2.h"
#include "player/tabplayerview.h"

#include <QAbstractItemModelTester>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QtTest>

using Grid = QList<QStringList>;

namespace {

// Names of the cards shown in each row of a grid model.
Grid shown(QAbstractItemModel *model)
{
    Grid rows;
    // Row indexes are the parents and cards their children, so the grid is read as a two-level
    // tree. A row without cards still adds an empty list, which keeps row numbers comparable with
    // the expected grids.
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex parent = model->index(row, 0);
        QStringList names;
        for (int card = 0; card < model->rowCount(parent); ++card)
            names.append(model->index(card, 0, parent).data(NameRole).toString());
        rows.append(names);
    }
    return rows;
}

// Names with accents written both ways and letters whose lower case is
// longer than they are; pictures and subtitles differ from the names.
QList<SoundsRow> unicodeCatalogue()
{
    return {
        {SoundsInfo(QStringLiteral("Caf\u00e9"), QStringLiteral("cup"), QStringLiteral("Morning")),
         SoundsInfo(QStringLiteral("Cafe\u0301 au lait"), QStringLiteral("cup"), QStringLiteral("Morning"))},
        {SoundsInfo(QStringLiteral("\u0130stanbul"), QStringLiteral("ferry"), QStringLiteral("Evening"))},
    };
}

// Reads the catalogue directly, in the shape shown() returns, so that a model can be compared with
// its source without going through another model.
Grid searchNames()
{
    Grid rows;
    for (const SoundsRow &row : searchCatalogue()) {
        QStringList names;
        for (const SoundsInfo &entry : row)
            names.append(entry.name);
        rows.append(names);
    }
    return rows;
}

} // namespace

// The tests share no state: each builds its own models or its own AppFixture, so one can be run
// alone or moved without affecting the others.
class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("hushvale.*.debug=false")); }

    void matchingRule_data()
    {
        QTest::addColumn<bool>("unicode");
        QTest::addColumn<QString>("query");
        QTest::addColumn<Grid>("expected");
        // Parentheses, not braces: this is eight empty rows. The filter keeps a row that has lost
        // its cards, so "no match" is not an empty grid.
        const Grid none(8);
        // The query may stand anywhere in a name: at offset 0 in "Rainforest", at 1 in "Train", at
        // 23 in "Thunderstorm and light rain". The three spellings below share this result because
        // case is ignored.
        const Grid rain{{}, {}, {"Rainforest"}, {"Rain"}, {"Thunderstorm and light rain"}, {"Train"}, {}, {}};
        QTest::newRow("empty: everything") << false << QString() << searchNames();
        QTest::newRow("rain") << false << QStringLiteral("rain") << rain;
        QTest::newRow("RAIN") << false << QStringLiteral("RAIN") << rain;
        QTest::newRow("rAiN") << false << QStringLiteral("rAiN") << rain;
        QTest::newRow("air") << false << QStringLiteral("air")
                             << Grid{{"Airplane", "Air Conditioner"}, {}, {}, {}, {"Airport"}, {}, {}, {}};
        // Queries are not trimmed. In these names "rain" is either the end or followed by "f", so
        // one more space leaves nothing.
        QTest::newRow("trailing space") << false << QStringLiteral("rain ") << none;
        // The space has to match too, which drops "Train" and the names that begin with "Rain" and
        // keeps the one where a space comes before the word.
        QTest::newRow("leading space") << false << QStringLiteral(" rain")
                                       << Grid{{}, {}, {}, {}, {"Thunderstorm and light rain"}, {}, {}, {}};
        // A match may run across words: the "n" of "in", the space and the "s" of "space".
        QTest::newRow("inner space") << false << QStringLiteral("n s")
                                     << Grid{{}, {}, {"Wind in space"}, {}, {}, {}, {}, {}};
        QTest::newRow("nothing matches") << false << QStringLiteral("xylophone") << none;

        const Grid cafes{{QStringLiteral("Caf\u00e9"), QStringLiteral("Cafe\u0301 au lait")}, {}};
        const Grid noCard{{}, {}};
        const Grid istanbul{{}, {QStringLiteral("\u0130stanbul")}};
        // Either spelling of the accent must find both cards, so comparing raw code units is not
        // enough: the query has one unit for the letter where the second name has two.
        QTest::newRow("composed accent") << true << QStringLiteral("caf\u00e9") << cafes;
        QTest::newRow("decomposed accent, upper case") << true << QStringLiteral("CAFE\u0301") << cafes;
        // The second name begins with the units c, a, f, e and then the combining accent. A plain
        // substring search would keep it; the accent has to count as part of the letter before it.
        QTest::newRow("no accent is another letter") << true << QStringLiteral("cafe") << noCard;
        QTest::newRow("dotted capital I") << true << QStringLiteral("\u0130ST") << istanbul;
        QTest::newRow("its two-unit lower case") << true << QStringLiteral("i\u0307stan") << istanbul;
        // The lower case of the first letter is i followed by U+0307, so "i" and "stan" are not
        // adjacent in the name and this query finds nothing, while the row above, which includes
        // the dot, does.
        QTest::newRow("i without the dot") << true << QStringLiteral("istan") << noCard;
        // "Morning" is the subtitle of both cards in the first row, so this would keep two cards
        // if subtitles were searched.
        QTest::newRow("subtitle is not compared") << true << QStringLiteral("morning") << noCard;
        QTest::newRow("picture is not compared") << true << QStringLiteral("cup") << noCard;
    }

    void matchingRule()
    {
        QFETCH(bool, unicode);
        QFETCH(QString, query);
        QFETCH(Grid, expected);
        SoundGridModel grid(unicode ? unicodeCatalogue() : searchCatalogue());
        SoundGridFilter filter(&grid);
        // Checks the filter's signals and indexes during both setQuery() calls below and reports
        // an inconsistency as a test failure, which comparing only the final names could miss.
        QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Taken before any query is set, so the way back is compared with the filter's own
        // starting state.
        const Grid everything = shown(&filter);
        // A model reset would still end with the right cards, so the grid comparisons cannot
        // detect one. The spy has to exist before the first query to count resets in both
        // directions.
        QSignalSpy reset(&filter, &QAbstractItemModel::modelReset);

        filter.setQuery(query);
        QCOMPARE(shown(&filter), expected);
        // And back: cards come and go one by one, rows never move.
        filter.setQuery(QString());
        QCOMPARE(shown(&filter), everything);
        QCOMPARE(reset.count(), 0);
    }

    void typingFollowsEveryKeystroke()
    {
        AppFixture fixture;
        SearchView search(fixture.services.get());
        QAbstractItemModelTester tester(search.matching(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester unfiltered(search.arrayOfSoundsInfoq(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(shown(search.matching()), searchNames());

        QSignalSpy changed(&search, &SearchView::searchTFChanged);
        // "F": Frogs and birds, Rainforest, Coffee shop, Fire; then Fire alone; then none.
        const QList<int> counts{4, 1, 1, 1, 0};
        QString typed;
        for (int i = 0; i < counts.size(); ++i) {
            // The queries are "F", "Fi", "Fir", "Fire" and "Fire!". The literal needs a character
            // for each entry of counts, since i indexes both.
            typed += QStringLiteral("Fire!").at(i);
            search.setSearchTF(typed);
            int cards = 0;
            // Rows stay when they are empty, so the cards are added up across rows; the row count
            // would not show what matched.
            for (const QStringList &row : shown(search.matching()))
                cards += int(row.size());
            QCOMPARE(cards, counts.at(i));
        }
        // One signal for each change of the text, including "Fi" to "Fir", where the number of
        // cards stays at 1.
        QCOMPARE(changed.count(), counts.size());
        QCOMPARE(shown(search.arrayOfSoundsInfoq()), searchNames()); // the unfiltered grid stays whole
    }

    void sleepGridIsTheSleepCatalogue()
    {
        AppFixture fixture;
        sleepassistant sleep(fixture.services.get());
        QAbstractItemModelTester tester(sleep.soundArray(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        Grid expected;
        for (const SoundsRow &row : sleepCatalogue()) {
            QStringList names;
            for (const SoundsInfo &entry : row)
                names.append(entry.name);
            expected.append(names);
        }
        QCOMPARE(shown(sleep.soundArray()), expected);
        // The expected grid above is read from the catalogue and would change along with it; this
        // number is fixed.
        QCOMPARE(sleep.soundArray()->rowCount(), 5);
    }

    // A tap from Search sets the search flag before the player is presented;
    // a tap from Sleep Assistant leaves it false. Playing clears it either way.
    void aTapHandsTheSearchFlagToThePlayer_data()
    {
        QTest::addColumn<bool>("fromSearch");
        QTest::newRow("search") << true;
        QTest::newRow("sleep assistant") << false;
    }

    void aTapHandsTheSearchFlagToThePlayer()
    {
        QFETCH(bool, fromSearch);
        // Declared before the browser so that it is destroyed after it: the browser is built on
        // the fixture's services.
        AppFixture fixture;
        std::unique_ptr<CardBrowser> browser;
        if (fromSearch)
            browser = std::make_unique<SearchView>(fixture.services.get());
        else
            browser = std::make_unique<sleepassistant>(fixture.services.get());
        // The cast is valid only in this case, because the other one holds a sleepassistant behind
        // the same base pointer.
        if (fromSearch)
            static_cast<SearchView *>(browser.get())->setSearchTF(QStringLiteral("rain"));

        // Starts as the opposite of the expected value, so the comparison fails if the signal is
        // never emitted.
        bool flagWhenPresented = !fromSearch;
        // Reads the flag while the signal is being delivered. Reading it after startFromCard()
        // returns would also accept a flag set too late for whoever presents the player on this
        // signal.
        connect(browser.get(), &CardBrowser::shooweedChanged, this,
                [&] { flagWhenPresented = browser->selection()->fromSearch(); });
        captureConsole([&] { browser->startFromCard(QStringLiteral("Train"), QStringLiteral("Train"), QStringLiteral("Train"), false); });
        QVERIFY(browser->shooweed());
        QCOMPARE(flagWhenPresented, fromSearch);
        QCOMPARE(browser->isCoreData(), false);
        QCOMPARE(fixture.choice.imageName(), QStringLiteral("Train"));

        QPointer<PlayerView2> player = browser->makePlayer();
        QVERIFY(player);
        QCOMPARE(player->fromSearch(), fromSearch);
        QCOMPARE(player->isCoreData(), false);
        captureConsole([&] { player->panel()->tap(); });
        QVERIFY(fixture.sound.isPlay());
        QCOMPARE(player->fromSearch(), false);
        // Playing also records the listen: Home's list holds this one entry, and it starts from a
        // store of the fixture's own.
        QCOMPARE(AppFixture::names(fixture.root->homeItems()), QStringList{"Train"});
        if (fromSearch) // the query is left as it was
            QCOMPARE(static_cast<SearchView *>(browser.get())->searchTF(), QStringLiteral("rain"));
        browser->closePlayer(player);
    }
};

QTEST_MAIN(TestSearch)
#include "test_search.moc"
