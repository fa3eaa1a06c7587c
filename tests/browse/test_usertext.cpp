// SPDX-License-Identifier: GPL-3.0-or-later
// What the user typed and what the history store holds is shown as it is,
// never as markup: Home's greeting with the typed name, a history card's
// name and subtitle, and the player screen's title. Each is laid out as the
// same string in a plain-text Text is, and an image tag in it fetches
// nothing from the address it names (a web server on the loopback hears
// every request).

#include "appfixture.h"
#include "consolecapture.h"
#include "history/listeninghistory.h"
#include "player/playerview2.h"
#include "quickdriver.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Notes the path of every request it is sent and answers 404.
class RequestLog : public QObject
{
public:
    RequestLog()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++m_unheard;
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { hear(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return m_server.serverPort(); }
    // Paths asked for, in the order heard.
    QStringList paths;
    // Whether every connection made has said what it wants.
    bool allHeard() const { return m_unheard == 0 && !m_server.hasPendingConnections(); }

private:
    void hear(QTcpSocket *socket)
    {
        if (socket->property("heard").toBool() || !socket->canReadLine())
            return;
        socket->setProperty("heard", true);
        --m_unheard;
        const QList<QByteArray> words = socket->readLine().split(' ');
        paths.append(words.size() > 1 ? QString::fromLatin1(words.at(1)) : QStringLiteral("?"));
        socket->write("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    int m_unheard = 0;
};

} // namespace

class TestUserText : public QObject
{
    Q_OBJECT

private:
    int m_canaries = 0;

    static std::unique_ptr<QQuickItem> make(QQuickItem *near, const QString &qml)
    {
        QQmlComponent component(qmlEngine(near));
        component.setData(qml.toUtf8(), QUrl());
        auto item = std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem *>(component.create()));
        if (item)
            item->setParentItem(near->window()->contentItem());
        else
            qWarning().noquote() << component.errorString();
        return item;
    }

    // The shown Text takes the room the same string takes as plain text in
    // the same font, width, wrapping, eliding and padding.
    static bool laidOutAsPlain(QQuickItem *shown, QString *why)
    {
        auto plain = make(shown, QStringLiteral("import QtQuick\nText { textFormat: Text.PlainText }\n"));
        if (!plain) {
            *why = QStringLiteral("no reference text");
            return false;
        }
        for (const char *name : {"font", "width", "wrapMode", "elide", "topPadding", "bottomPadding", "leftPadding",
                                 "rightPadding", "text"})
            plain->setProperty(name, shown->property(name));
        for (const char *name : {"implicitWidth", "implicitHeight", "lineCount"}) {
            if (shown->property(name) != plain->property(name)) {
                *why = QStringLiteral("%1 is %2 as shown, %3 as plain text")
                           .arg(QLatin1String(name), shown->property(name).toString(), plain->property(name).toString());
                return false;
            }
        }
        return true;
    }

    // Everything shown is laid out and drawn; then a picture from the same
    // server is asked for, after any the shown texts could have asked for.
    // Once it is heard, with every connection heard, only it was asked for.
    void fetchedNothing(AppFixture &fixture, QQuickItem *page, RequestLog &log)
    {
        fixture.window()->grabWindow();
        const QString canary = QStringLiteral("/canary%1.png").arg(++m_canaries);
        auto image = make(page, QStringLiteral("import QtQuick\nImage { source: \"http://127.0.0.1:%1%2\" }\n").arg(log.port()).arg(canary));
        QVERIFY(image);
        QTRY_VERIFY(log.paths.contains(canary) && log.allHeard());
        QCOMPARE(log.paths, QStringList{canary});
        log.paths.clear();
    }

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("hushvale.*.debug=false")); }

    void userAndStoredTextIsShownAsItIs_data()
    {
        QTest::addColumn<QString>("text"); // PORT is the loopback server's port
        QTest::newRow("bold") << QStringLiteral("<b>Bold</b>");
        QTest::newRow("image") << QStringLiteral("<img src=\"http://127.0.0.1:PORT/p.png\">");
        QTest::newRow("link and entity") << QStringLiteral("<a href=\"http://127.0.0.1:PORT/a\">Link</a> &amp; more");
        QTest::newRow("html page") << QStringLiteral("<html><body><h1>Big</h1><img src=\"http://127.0.0.1:PORT/q.png\"></body></html>");
    }

    void userAndStoredTextIsShownAsItIs()
    {
        QFETCH(QString, text);
        RequestLog log;
        QVERIFY(log.listen());
        text.replace(QStringLiteral("PORT"), QString::number(log.port()));
        QString why;

        AppFixture fixture;
        fixture.preferences->setUserName(text);
        HomeView &home = fixture.home();
        QQuickItem *page = fixture.show(QStringLiteral("HomeViewPage"), {{QStringLiteral("view"), QVariant::fromValue(&home)}});
        QVERIFY(page);
        HistoryListing byPicture(fixture.store->viewContext(), QStringLiteral("imageName"));
        // Home lists only entries named after a catalogue sound; the subtitle
        // is the store's own text.
        captureConsole([&] { fixture.history.recordListen(fixture.store->viewContext(), &byPicture, QStringLiteral("Rain"), text, QStringLiteral("Rain")); });
        QTRY_VERIFY(hvtest::isShown(hvtest::findItem(fixture.window(), QStringLiteral("historyCard0"))));

        QQuickItem *greeting = hvtest::findItem(fixture.window(), QStringLiteral("homeTitle"));
        QVERIFY(greeting);
        QCOMPARE(greeting->property("text").toString(), QStringLiteral("Hello , ") + text);
        QVERIFY2(laidOutAsPlain(greeting, &why), qPrintable(QStringLiteral("the greeting: ") + why));
        // The card's subtitle.
        QQuickItem *card = hvtest::findItem(fixture.window(), QStringLiteral("historyCard0"));
        QList<QQuickItem *> cardTexts;
        std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
            if (item->inherits("QQuickText") && item->property("text").toString() == text)
                cardTexts.append(item);
            for (QQuickItem *child : item->childItems())
                collect(child);
        };
        collect(card);
        QCOMPARE(cardTexts.size(), 1);
        for (QQuickItem *shown : std::as_const(cardTexts))
            QVERIFY2(laidOutAsPlain(shown, &why), qPrintable(QStringLiteral("the history card: ") + why));
        fetchedNothing(fixture, page, log);
        if (QTest::currentTestFailed())
            return;

        // The history card's sound on the player screen.
        captureConsole([&] { home.startFromCard(text, QStringLiteral("Rain"), text, true); });
        QPointer<PlayerView2> player = home.makePlayer();
        QVERIFY(player);
        page = fixture.show(QStringLiteral("PlayerView2Page"), {{QStringLiteral("view"), QVariant::fromValue(player.data())}});
        QVERIFY(page);
        QQuickItem *title = hvtest::findItem(fixture.window(), QStringLiteral("playerTitle"));
        QVERIFY(title);
        QCOMPARE(title->property("text").toString(), text);
        QVERIFY2(laidOutAsPlain(title, &why), qPrintable(QStringLiteral("the player's title: ") + why));
        fetchedNothing(fixture, page, log);
        if (QTest::currentTestFailed())
            return;
    }
};

QTEST_MAIN(TestUserText)
#include "test_usertext.moc"
