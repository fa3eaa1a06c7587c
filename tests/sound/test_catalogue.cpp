// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed catalogue: list contents and order, row shapes, and the identity
// rules of SoundsInfo (fresh id per construction).

#include "sound/catalogue.h"

#include <QSet>
#include <QtTest>

namespace {

// Reduces the sounds to their names, in order. Two calls to a catalogue give sounds with different
// ids, which compare unequal, so the tests compare these names instead.
QStringList names(const QList<SoundsInfo> &list)
{
    QStringList result;
    for (const SoundsInfo &info : list)
        result.append(info.name);
    return result;
}

// Joins the rows into one list, keeping row order and the order within each row. The row
// boundaries are lost here, which is why rowSizes records them separately.
QList<SoundsInfo> flatten(const QList<SoundsRow> &rows)
{
    QList<SoundsInfo> result;
    for (const SoundsRow &row : rows)
        result.append(row);
    return result;
}

QList<int> rowSizes(const QList<SoundsRow> &rows)
{
    QList<int> sizes;
    for (const SoundsRow &row : rows)
        sizes.append(int(row.size()));
    return sizes;
}

} // namespace

// Qt Test runs the private slots. A slot ending in _data fills a table, and the slot of the same
// name without the suffix then runs once for each row of it.
class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void listsHoldTheirSoundsInOrder_data()
    {
        // QFETCH looks columns up by name and type, so both must match the fetches in the test
        // below.
        QTest::addColumn<QList<SoundsInfo>>("entries");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QStringList>("expected");

        // The home list is flat, so it passes no row sizes and the loop over rows does not run for
        // it.
        QTest::newRow("home") << homeCatalogue() << QList<int>{}
                              << QStringList{"Rain", "Thunderstorm and light rain", "Airplane", "Air Conditioner",
                                             "Wave on the beach", "Frogs and birds"};
        QTest::newRow("focus") << flatten(focusCatalogue()) << rowSizes(focusCatalogue())
                               << QStringList{"Wave on the beach", "Frogs and birds", "Rainforest", "Wind in space",
                                              "Nightingale", "Rain", "Thunderstorm and light rain"};
        QTest::newRow("sleep") << flatten(sleepCatalogue()) << rowSizes(sleepCatalogue())
                               << QStringList{"Air Conditioner", "Wave on the beach", "Rainforest", "Wind in space",
                                              "Nightingale", "Rain", "Thunderstorm and light rain", "Call center",
                                              "Train", "Frogs and birds"};
        QTest::newRow("search") << flatten(searchCatalogue()) << rowSizes(searchCatalogue())
                                << QStringList{"Airplane", "Air Conditioner", "Wave on the beach", "Frogs and birds",
                                               "Rainforest", "Wind in space", "Nightingale", "Rain",
                                               "Thunderstorm and light rain", "Airport", "City Downtown", "Train",
                                               "Coffee shop", "Fire", "Call center"};
    }

    void listsHoldTheirSoundsInOrder()
    {
        QFETCH(QList<SoundsInfo>, entries);
        // Seven focus sounds must come as rows of 2, 2, 2 and 1, since 2 - 7 % 2 is 1; ten sleep
        // sounds end in a full row, since 2 - 10 % 2 is 2.
        QFETCH(QList<int>, rows);
        QFETCH(QStringList, expected);
        QCOMPARE(names(entries), expected);
        for (const SoundsInfo &info : entries) {
            // Name, picture and subtitle are the same string throughout.
            QCOMPARE(info.Image, info.name);
            QCOMPARE(info.SubTitle, info.name);
        }
        // Rows hold two entries except a last row of one; never an empty row.
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows.at(i), i + 1 < rows.size() ? 2 : 2 - int(expected.size() % 2));
    }

    void searchHoldsEveryNameOnceAndTheOthersAreSubsets()
    {
        const QStringList all = names(flatten(searchCatalogue()));
        // The set drops duplicates, so a repeated name would leave fewer than 15.
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 15);
        QCOMPARE(catalogueNames(), all);
        const QList<QStringList> others{names(homeCatalogue()), names(flatten(focusCatalogue())),
                                        names(flatten(sleepCatalogue())), QStringList{placeholderSound().name}};
        for (const QStringList &list : others)
            for (const QString &name : list)
                QVERIFY2(all.contains(name), qPrintable(name));
        QCOMPARE(placeholderSound().name, QStringLiteral("Airplane"));
        QCOMPARE(placeholderSound().Image, QStringLiteral("Airplane"));
        QCOMPARE(placeholderSound().SubTitle, QStringLiteral("Airplane"));
    }

    void everyConstructionDrawsANewId()
    {
        const QList<SoundsInfo> first = homeCatalogue();
        const QList<SoundsInfo> second = homeCatalogue();
        // A failed comparison leaves the test here, so past this line both lists have the same
        // length and second[i] is in range.
        QCOMPARE(names(first), names(second));
        QSet<QUuid> ids;
        for (int i = 0; i < first.size(); ++i) {
            QVERIFY(first[i] != second[i]);
            ids.insert(first[i].id);
            ids.insert(second[i].id);
            // A null id would fail here, as its variant is not DCE.
            QCOMPARE(first[i].id.variant(), QUuid::DCE);
            QCOMPARE(first[i].id.version(), QUuid::Random);
        }
        // Six home sounds built twice must leave 12 ids; a repeat within a list or between the two
        // would shrink the set.
        QCOMPARE(ids.size(), 2 * first.size());
        QVERIFY(placeholderSound() != placeholderSound());
    }

    void equalityAndHashCoverEveryField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("name") << QStringLiteral("name");
        QTest::newRow("Image") << QStringLiteral("Image");
        QTest::newRow("SubTitle") << QStringLiteral("SubTitle");
    }

    void equalityAndHashCoverEveryField()
    {
        QFETCH(QString, field);
        const SoundsInfo original(QStringLiteral("Rain"), QStringLiteral("Rain"), QStringLiteral("Rain"));
        // Copying keeps the id. A second object built from the same strings would draw its own and
        // differ before any field was changed.
        SoundsInfo copy = original;
        QVERIFY(copy == original);
        QCOMPARE(qHash(copy), qHash(original));

        // The last branch takes any other value as SubTitle, so a new data row needs a branch of
        // its own.
        if (field == u"name")
            copy.name = QStringLiteral("Fire");
        else if (field == u"Image")
            copy.Image = QStringLiteral("Fire");
        else
            copy.SubTitle = QStringLiteral("Fire");
        QVERIFY(copy != original);
        // Unequal objects may share a hash in general; this asks for more, so that a field left
        // out of qHash shows up.
        QVERIFY(qHash(copy) != qHash(original));
        // The repeated original must merge while the changed copy stays apart, which takes
        // equality and hash working together.
        QCOMPARE(QSet<SoundsInfo>({original, copy, original}).size(), 2);
    }
};

// Runs without a GUI application, so no display is needed. The moc file is included because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "test_catalogue.moc"
