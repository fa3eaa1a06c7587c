// SPDX-License-Identifier: GPL-3.0-or-later
// Effect pictures: the typed options, the address built from them and read
// back by the provider, and the pictures the screens ask for drawn as the
// hand-written addresses they replace drew them.
#include "common/effectoptions.h"
#include "common/pictureeffects.h"

#include <QColor>
#include <QtTest>

// Checks the effect options from both ends: the address written from a map of options must parse
// back to the same options, and must draw the same pixels as a query written by hand. Bad options
// must be dropped with a warning. Qt Test runs each slot once for every row of the _data slot of
// the same name. Drawing calls the renderer directly, so no QML engine or window is involved.
class TestEffects : public QObject
{
    Q_OBJECT

private slots:
    // Every option, set from QML's kind of value, comes back the same from
    // the address; only options that differ from the defaults are written.
    void addressReadsBackAsBuilt_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QVariantMap>("options");
        QTest::addColumn<QString>("query");

        QTest::newRow("no options") << QStringLiteral("Rain") << QVariantMap() << QString();
        // Every value here equals its default, so the query comes out empty, just as with no
        // options.
        QTest::newRow("defaults are left out")
            << QStringLiteral("Rain")
            << QVariantMap{{"radius", 0}, {"corners", "all"}, {"fill", "stretch"}, {"strokeWidth", 1}, {"shadowOf", "shape"}}
            << QString();
        // An empty picture name is valid too: the address then describes a shape without a
        // picture.
        QTest::newRow("size and radius") << QString() << QVariantMap{{"w", 359.5}, {"h", 123}, {"radius", 4}}
                                         << QStringLiteral("w=359.5&h=123&radius=4");
        // The alpha 0.45 of 255 rounds to 115, hex 73, and comes first in the colour; %23 is the
        // encoded #, which bare would start the URL's fragment.
        QTest::newRow("area as a rect, colours as colours")
            << QStringLiteral("Wind in space")
            << QVariantMap{{"radius", 12}, {"blur", 12}, {"area", QRectF(0, -170, 360, 230)},
                           {"tint", QColor::fromRgbF(0.11f, 0.11f, 0.12f, 0.45f)}}
            << QStringLiteral("radius=12&area=0,-170,360,230&blur=12&tint=%23731c1c1f");
        // A QVariantMap sorts its keys, yet the expected query does not follow the alphabet: the
        // builder writes in an order of its own, and this text pins it. Colour names come out as
        // hex with alpha, and a transparent white keeps its white channels, 00ffffff.
        QTest::newRow("colour names and words")
            << QStringLiteral("Logo")
            << QVariantMap{{"corners", "top"}, {"fill", "crop"}, {"stroke", "white"}, {"strokeFade", QColor(255, 255, 255, 0)},
                           {"shadow", "black"}, {"shadowOf", "picture"}, {"shadowBlur", 3.3}, {"dx", -2}, {"dy", 10}, {"margin", 25}}
            << QStringLiteral("corners=top&fill=crop&stroke=%23ffffffff&strokeFade=%2300ffffff&shadow=%23ff000000"
                              "&shadowBlur=3.3&dx=-2&dy=10&shadowOf=picture&margin=25");
    }

    void addressReadsBackAsBuilt()
    {
        QFETCH(QString, picture);
        QFETCH(QVariantMap, options);
        QFETCH(QString, query);
        QStringList problems;
        const EffectOptions built = EffectOptions::fromMap(options, &problems);
        // A refused option would be missing from `built` and from the address alike, so the
        // comparison at the end would not notice it.
        QCOMPARE(problems, QStringList());
        const QUrl address = EffectAddress::picture(picture, options);
        QCOMPARE(address.scheme(), QStringLiteral("image"));
        QCOMPARE(address.host(), PictureEffects::ProviderId);
        QCOMPARE(address.query(QUrl::FullyEncoded), query);

        // What the image provider is handed: the address after "image://effects/".
        const QString id = address.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
        // Without scheme and host the text still starts with the path's slash, which mid(1) drops,
        // leaving for example "Rain?radius=12".
        const EffectRequest request = EffectOptions::parse(id);
        QCOMPARE(request.pictureName, picture);
        QVERIFY(request.options == built);
    }

    // A name the builder does not know, or a value it cannot read, is left
    // out with a warning naming it, never passed on.
    void unknownOrUnreadableOptionsAreNamed_data()
    {
        QTest::addColumn<QVariantMap>("options");
        QTest::addColumn<QString>("problem");
        // The misspelling is deliberate: it stands for a typing error in QML.
        QTest::newRow("misspelt name") << QVariantMap{{"raduis", 12}} << QStringLiteral("unknown option \"raduis\"");
        QTest::newRow("not a number") << QVariantMap{{"blur", "soft"}} << QStringLiteral("option \"blur\" cannot be soft");
        QTest::newRow("not a colour") << QVariantMap{{"tint", "nocolour"}} << QStringLiteral("option \"tint\" cannot be nocolour");
        QTest::newRow("not a word it knows") << QVariantMap{{"corners", "bottom"}}
                                             << QStringLiteral("option \"corners\" cannot be bottom");
        QTest::newRow("area of three numbers") << QVariantMap{{"area", "0,0,5"}} << QStringLiteral("option \"area\" cannot be 0,0,5");
    }

    void unknownOrUnreadableOptionsAreNamed()
    {
        QFETCH(QVariantMap, options);
        QFETCH(QString, problem);
        // Qt Test fails the row if this exact warning never comes, so this line is a check as
        // well; it must stand before the call that warns.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Effects.picture( Rain ): ") + problem));
        const QUrl address = EffectAddress::picture(QStringLiteral("Rain"), options);
        // No query at all: the bad option is neither passed on nor replaced by a default written
        // out.
        QCOMPARE(address, QUrl(QStringLiteral("image://effects/Rain")));
    }

    // The pictures the screens draw, each as the screen asked for it by a
    // hand-written query and as it asks through the builder now: the same
    // pixels.
    void screensDrawAsBefore_data()
    {
        QTest::addColumn<QString>("handWritten");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QVariantMap>("options");
        // The size handed to render(). Rows that leave it as an empty QSize() give w and h among
        // their options.
        QTest::addColumn<QSize>("requested");

        const QColor bandTint = QColor::fromRgbF(0.11f, 0.11f, 0.12f, 0.45f);
        const QColor backdrop = QColor::fromRgbF(0.1f, 0.1f, 0.2f, 0.75f);
        // Writes a colour as the builder does, alpha first and # encoded, for the hand-written
        // queries.
        const auto encoded = [](const QColor &color) { return QString::fromLatin1(QUrl::toPercentEncoding(color.name(QColor::HexArgb))); };
        const QString rain = QStringLiteral("Rain");
        const QString shape; // no picture: the shape alone
        QTest::newRow("big card") << QStringLiteral("Rain?radius=12") << rain << QVariantMap{{"radius", 12}} << QSize(360, 230);
        // A single arg() fills both %1 marks. A second arg() in the chain would take the %23 just
        // inserted for a place mark. Blur stands before area here and after it in the built
        // address, so the row also shows that order does not change the picture.
        QTest::newRow("big card's band")
            << QStringLiteral("Rain?radius=12&blur=12&area=0,-170,360,230&tint=%1&color=%1").arg(encoded(bandTint)) << rain
            << QVariantMap{{"radius", 12}, {"blur", 12}, {"area", QRectF(0, -170, 360, 230)}, {"tint", bandTint}, {"color", bandTint}}
            << QSize(360, 60);
        // The hand-written query says "white" where the builder writes the hex form; both must
        // parse to the same colour.
        QTest::newRow("small card's outline")
            << QStringLiteral("?w=149.5&h=179.5&margin=0.25&radius=4&stroke=white&strokeFade=%2300ffffff&strokeWidth=0.5") << shape
            << QVariantMap{{"w", 149.5}, {"h", 179.5}, {"margin", 0.25}, {"radius", 4}, {"stroke", "white"},
                           {"strokeFade", QColor(255, 255, 255, 0)}, {"strokeWidth", 0.5}}
            << QSize();
        QTest::newRow("name field's outline")
            << QStringLiteral("?w=340&h=50&radius=30&stroke=white&strokeWidth=1.5&shadow=white&shadowOf=stroke&shadowBlur=3.3&dx=10&dy=10&margin=25")
            << shape
            << QVariantMap{{"w", 340}, {"h", 50}, {"radius", 30}, {"stroke", "white"}, {"strokeWidth", 1.5}, {"shadow", "white"},
                           {"shadowOf", "stroke"}, {"shadowBlur", 3.3}, {"dx", 10}, {"dy", 10}, {"margin", 25}}
            << QSize();
        QTest::newRow("settings logo") << QStringLiteral("Logo?radius=15&shadow=black&shadowOf=picture&shadowBlur=3.3&margin=10")
                                       << QStringLiteral("Logo")
                                       << QVariantMap{{"radius", 15}, {"shadow", "black"}, {"shadowOf", "picture"},
                                                      {"shadowBlur", 3.3}, {"margin", 10}}
                                       << QSize(150, 150);
        // The radius is half of the 280 side, which rounds the square into a circle.
        QTest::newRow("timer picture") << QStringLiteral("Rain?radius=140") << rain << QVariantMap{{"radius", 140}} << QSize(280, 280);
        // The shadow's alpha of 84 is hex 54, as in the hand-written colour.
        QTest::newRow("timer button, outlined")
            << QStringLiteral("?w=62&h=62&radius=31&shadow=%2354000000&shadowBlur=2.1&shadowOf=stroke&strokeWidth=2&margin=9") << shape
            << QVariantMap{{"w", 62}, {"h", 62}, {"radius", 31}, {"shadow", QColor(0, 0, 0, 84)}, {"shadowBlur", 2.1},
                           {"shadowOf", "stroke"}, {"strokeWidth", 2}, {"margin", 9}}
            << QSize(64, 64);
        // The map spells out shadowOf and strokeWidth at their defaults, which the hand-written
        // query omits; the pixels must not differ.
        QTest::newRow("timer button, filled")
            << QStringLiteral("?w=64&h=64&radius=32&shadow=%2354000000&shadowBlur=2.1&margin=8") << shape
            << QVariantMap{{"w", 64}, {"h", 64}, {"radius", 32}, {"shadow", QColor(0, 0, 0, 84)}, {"shadowBlur", 2.1},
                           {"shadowOf", "shape"}, {"strokeWidth", 1}, {"margin", 8}}
            << QSize(64, 64);
        QTest::newRow("panel's shadow") << QStringLiteral("?corners=top&radius=25&shadow=black&shadowBlur=1.8&dy=-5&margin=10") << shape
                                        << QVariantMap{{"corners", "top"}, {"radius", 25}, {"shadow", "black"},
                                                       {"shadowBlur", 1.8}, {"dy", -5}, {"margin", 10}}
                                        << QSize(390, 300);
        QTest::newRow("player backdrop")
            << QStringLiteral("Rain?fill=crop&blur=8&tint=%1&color=%1").arg(encoded(backdrop)) << rain
            << QVariantMap{{"fill", "crop"}, {"blur", 8}, {"tint", backdrop}, {"color", backdrop}} << QSize(390, 844);
        // An alpha of 0.85 is 216.75 of 255, rounded to 217, hex d9.
        QTest::newRow("player tile")
            << QStringLiteral("Rain?w=250&h=250&radius=15&stroke=%23d9ffffff&strokeWidth=0.5&shadow=black&shadowOf=stroke&shadowBlur=3.3&dy=10&margin=20")
            << rain
            << QVariantMap{{"w", 250}, {"h", 250}, {"radius", 15}, {"stroke", QColor::fromRgbF(1, 1, 1, 0.85f)}, {"strokeWidth", 0.5},
                           {"shadow", "black"}, {"shadowOf", "stroke"}, {"shadowBlur", 3.3}, {"dy", 10}, {"margin", 20}}
            << QSize();
    }

    void screensDrawAsBefore()
    {
        QFETCH(QString, handWritten);
        QFETCH(QString, picture);
        QFETCH(QVariantMap, options);
        QFETCH(QSize, requested);
        const QUrl address = EffectAddress::picture(picture, options);
        // Cut down as in addressReadsBackAsBuilt(), so that render() gets both ids in the same
        // form.
        const QString id = address.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
        const QImage built = PictureEffects::render(id, requested);
        // Two null images compare equal, so without this check a row where both drawings failed
        // would pass.
        QVERIFY(!built.isNull());
        QCOMPARE(built, PictureEffects::render(handWritten, requested));
    }
};

// The moc include has to follow the class, since Q_OBJECT is used in a .cpp file and its generated
// code needs the full declaration.
QTEST_MAIN(TestEffects)
#include "test_effects.moc"
