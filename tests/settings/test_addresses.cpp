// SPDX-License-Identifier: GPL-3.0-or-later
// Settings hands its addresses to the desktop's real handlers: xdg-utils
// finds the launcher entries this test registers for mailto, https and
// appstream in private XDG folders, and xdg-open starts them. Each entry
// runs a small script that writes down the address it was given, so the
// test checks the exact address each row hands over. Runs under a private
// session with Xvfb (xdg-open asks for handlers only with a display).

#include "appfixture.h"
#include "quickdriver.h"
#include "settings/mailoutcome.h"
#include "settings/mailview.h"
#include "settings/settingsview.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// Handlers are shell scripts started by xdg-open; on a busy machine that
// takes a few seconds.
constexpr int HandOverMs = 30000;

} // namespace

class TestAddresses : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_desktop; // the private XDG folders and what the handlers write
    QString m_applications;

    QString recordedPath(const QString &scheme) const { return m_desktop.filePath(QStringLiteral("got-") + scheme); }

    // The addresses the handler of `scheme` has been given, one per start.
    QStringList recorded(const QString &scheme) const
    {
        QFile file(recordedPath(scheme));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // A launcher entry for the scheme whose program writes down the address.
    void registerHandler(const QString &scheme)
    {
        QFile entry(QDir(m_applications).filePath(QStringLiteral("hv-test-%1.desktop").arg(scheme)));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Test %1 handler\n"
                                   "Exec=%2 %1 %u\nMimeType=x-scheme-handler/%1;\n")
                        .arg(scheme, m_desktop.filePath(QStringLiteral("record")))
                        .toUtf8());
    }

    void unregisterHandler(const QString &scheme)
    {
        QVERIFY(QFile::remove(QDir(m_applications).filePath(QStringLiteral("hv-test-%1.desktop").arg(scheme))));
    }

    QQuickItem *item(AppFixture &fixture, const QString &name) { return hvtest::findItem(fixture.window(), name); }

    // Settings' state as the tab container builds it, and its page.
    static QQuickItem *showSettings(AppFixture &fixture, SettingsView **made = nullptr)
    {
        SettingsView *view = fixture.root->makeSettings(fixture.screens());
        if (made)
            *made = view;
        return fixture.show(QStringLiteral("SettingsViewPage"), {{QStringLiteral("view"), QVariant::fromValue(view)}});
    }

    static bool popupOpened(QQuickItem *page, const char *name)
    {
        QObject *popup = page->findChild<QObject *>(QString::fromLatin1(name));
        return popup && popup->property("opened").toBool();
    }

    void tap(AppFixture &fixture, const QString &name)
    {
        QQuickItem *target = item(fixture, name);
        QVERIFY2(hvtest::isShown(target), qPrintable(name));
        hvtest::tap(fixture.window(), target);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under tests/e2e/session.sh --x");
        QLoggingCategory::setFilterRules(QStringLiteral("hushvale.*.debug=false"));
        // Only the handlers registered here exist: no system-wide ones, and
        // the generic (not a desktop's own) way of finding them.
        for (const char *folder : {"data/applications", "config", "system-data", "system-config"})
            QVERIFY(QDir().mkpath(m_desktop.filePath(QString::fromLatin1(folder))));
        m_applications = m_desktop.filePath(QStringLiteral("data/applications"));
        qputenv("XDG_DATA_HOME", m_desktop.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_desktop.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_DIRS", m_desktop.filePath(QStringLiteral("system-data")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", m_desktop.filePath(QStringLiteral("system-config")).toUtf8());
        for (const char *name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                                 "BROWSER", "DEFAULT_BROWSER"})
            qunsetenv(name);

        QFile script(m_desktop.filePath(QStringLiteral("record")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$2\" >> \"%1/got-$1\"\n").arg(m_desktop.path()).toUtf8());
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        for (const char *scheme : {"mailto", "https", "appstream"})
            registerHandler(QString::fromLatin1(scheme));
    }

    void rowsHandOverTheirAddress_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("address");
        QTest::newRow("rate") << "rateRow" << "appstream" << "appstream:org.hushvale.Hushvale";
        QTest::newRow("developer") << "developerRow" << "https" << "https://twitter.com/hushvale";
    }

    void rowsHandOverTheirAddress()
    {
        QFETCH(QString, row);
        QFETCH(QString, scheme);
        QFETCH(QString, address);
        QFile::remove(recordedPath(scheme));
        AppFixture fixture;
        QVERIFY(showSettings(fixture));
        tap(fixture, row);
        QTRY_COMPARE_WITH_TIMEOUT(recorded(scheme), QStringList{address}, HandOverMs);
    }

    void addressesThatDoNotParseDoNothing_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << "";
        QTest::newRow("no scheme") << "twitter.com/hushvale";
        QTest::newRow("a space") << "https://exa mple.org/";
        QTest::newRow("a broken host") << "https://[::1/";
    }

    void addressesThatDoNotParseDoNothing()
    {
        QFETCH(QString, address);
        QFile::remove(recordedPath(QStringLiteral("https")));
        AppFixture fixture;
        SettingsView *settings = nullptr;
        QQuickItem *page = showSettings(fixture, &settings);
        QVERIFY(page);
        settings->openExternalPage(address);
        // A good address after it arrives alone.
        settings->openExternalPage(QStringLiteral("https://example.org/after"));
        QTRY_COMPARE_WITH_TIMEOUT(recorded(QStringLiteral("https")), QStringList{QStringLiteral("https://example.org/after")}, HandOverMs);
    }

    void reportGoesToTheMailClient()
    {
        QFile::remove(recordedPath(QStringLiteral("mailto")));
        const QString sentinel = m_desktop.filePath(QStringLiteral("ran"));
        AppFixture fixture;
        SettingsView *settings = nullptr;
        QQuickItem *page = showSettings(fixture, &settings);
        QVERIFY(page);
        tap(fixture, QStringLiteral("reportProblemRow"));
        QTRY_VERIFY(popupOpened(page, "mailSheet"));
        // Text that a shell would act on reaches the client as text.
        hvtest::type(fixture.window(), item(fixture, QStringLiteral("mailBody")),
                     QStringLiteral("Rain & \"wind\" $(touch %1) `touch %1`").arg(sentinel));
        tap(fixture, QStringLiteral("mailSendButton"));
        QTRY_VERIFY_WITH_TIMEOUT(!settings->showMailView(), HandOverMs);
        QCOMPARE(settings->result()->kind(), MailOutcome::Kind::HandedOver);
        const QString encodedSentinel = QString::fromLatin1(QUrl::toPercentEncoding(sentinel));
        QTRY_COMPARE_WITH_TIMEOUT(recorded(QStringLiteral("mailto")),
                                  QStringList{QStringLiteral("mailto:support@hushvale.org?subject=Roport%20a%20problem"
                                                             "&body=Rain%20%26%20%22wind%22%20%24%28touch%20%1%29%20%60touch%20%1%60")
                                                  .arg(encodedSentinel)},
                                  HandOverMs);
        QVERIFY(!QFile::exists(sentinel));
    }

    // Opens the composer, puts `body` in it and sends it.
    void sendReport(AppFixture &fixture, QQuickItem *page, const QString &body)
    {
        QVERIFY(page);
        tap(fixture, QStringLiteral("reportProblemRow"));
        QTRY_VERIFY(popupOpened(page, "mailSheet"));
        QQuickItem *text = item(fixture, QStringLiteral("mailBody"));
        QVERIFY(text);
        QVERIFY(text->setProperty("text", body));
        tap(fixture, QStringLiteral("mailSendButton"));
    }

    // Without xdg-mime there is no registry to ask; xdg-open alone finds no
    // handler either, and says so by its status. The composer must not
    // report a hand-over (and close, losing the text) on its start alone.
    void withoutXdgMimeNothingIsHandedOver_data()
    {
        QTest::addColumn<bool>("handlerRegistered");
        QTest::newRow("a mail client registered") << true;
        QTest::newRow("none registered") << false;
    }

    void withoutXdgMimeNothingIsHandedOver()
    {
        QFETCH(bool, handlerRegistered);
        if (!handlerRegistered)
            unregisterHandler(QStringLiteral("mailto"));
        QFile::remove(recordedPath(QStringLiteral("mailto")));
        // Every program there is, but xdg-mime. The folder lasts as long as
        // the test: Qt keeps the path where it first found xdg-open.
        const QString programs = m_desktop.filePath(QStringLiteral("programs-without-xdg-mime"));
        const QString systemPath = qEnvironmentVariable("PATH");
        if (!QFileInfo::exists(programs)) {
            QVERIFY(QDir().mkpath(programs));
            for (const QString &folder : systemPath.split(u':', Qt::SkipEmptyParts)) {
                for (const QFileInfo &program : QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
                    if (program.fileName() != QLatin1String("xdg-mime"))
                        QFile::link(program.absoluteFilePath(), programs + u'/' + program.fileName());
                }
            }
        }
        QVERIFY(QFileInfo::exists(programs + QStringLiteral("/xdg-open")));
        QVERIFY(!QFileInfo::exists(programs + QStringLiteral("/xdg-mime")));
        qputenv("PATH", programs.toLocal8Bit());
        const auto restore = qScopeGuard([&] {
            qputenv("PATH", systemPath.toLocal8Bit());
            if (!handlerRegistered)
                registerHandler(QStringLiteral("mailto"));
        });

        AppFixture fixture;
        SettingsView *settings = nullptr;
        QQuickItem *page = showSettings(fixture, &settings);
        sendReport(fixture, page, QStringLiteral("No sound"));
        QTRY_COMPARE_WITH_TIMEOUT(settings->result()->kind(), MailOutcome::Kind::Failed, HandOverMs);
        QCOMPARE(settings->result()->error(), QStringLiteral("The desktop found no application to open mailto: addresses."));
        QVERIFY(settings->showMailView());
        QCOMPARE(item(fixture, QStringLiteral("mailBody"))->property("text").toString(), QStringLiteral("No sound"));
        QVERIFY(recorded(QStringLiteral("mailto")).isEmpty());
    }

    // One argument of a program holds at most 32 pages with its closing NUL;
    // every program on the way to the mail client gets the address as one.
    // A report that fits is handed over whole; a longer one is said to be
    // too long, not blamed on the mail client, and stays to be copied.
    void reportLengthUpToWhatAProgramCanBeHanded_data()
    {
        QTest::addColumn<int>("overLimit");
        QTest::newRow("as long as can be") << 0;
        QTest::newRow("one character longer") << 1;
    }

    void reportLengthUpToWhatAProgramCanBeHanded()
    {
        QFETCH(int, overLimit);
        QFile::remove(recordedPath(QStringLiteral("mailto")));
        const qsizetype limit = 32 * qsizetype(::sysconf(_SC_PAGESIZE)) - 1;
        const auto addressOf = [](const QString &body) {
            return MailView::mailtoAddress(QStringLiteral("support@hushvale.org"), QStringLiteral("Roport a problem"), body)
                .toEncoded();
        };
        const qsizetype frame = addressOf(QStringLiteral("a")).size() - 1;
        const QString body(limit - frame + overLimit, u'a');
        QCOMPARE(addressOf(body).size(), limit + overLimit);

        AppFixture fixture;
        SettingsView *settings = nullptr;
        QQuickItem *page = showSettings(fixture, &settings);
        sendReport(fixture, page, body);
        if (overLimit == 0) {
            QTRY_VERIFY_WITH_TIMEOUT(!settings->showMailView(), HandOverMs);
            QCOMPARE(settings->result()->kind(), MailOutcome::Kind::HandedOver);
            QTRY_COMPARE_WITH_TIMEOUT(recorded(QStringLiteral("mailto")).size(), 1, HandOverMs);
            QVERIFY(recorded(QStringLiteral("mailto")).constFirst().toLatin1() == addressOf(body));
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(settings->result()->kind(), MailOutcome::Kind::Failed, HandOverMs);
        QCOMPARE(settings->result()->error(),
                 QStringLiteral("This is too long to hand to another application: as an address it is %L1 characters, "
                                "and at most %L2 can be handed over.")
                     .arg(limit + 1)
                     .arg(limit));
        QVERIFY(settings->showMailView());
        QTRY_VERIFY(hvtest::isShown(item(fixture, QStringLiteral("mailCopyButton"))));
        QVERIFY(recorded(QStringLiteral("mailto")).isEmpty());
    }

    void withoutAMailClientTheComposerStaysAndOffersTheCopy()
    {
        unregisterHandler(QStringLiteral("mailto"));
        QFile::remove(recordedPath(QStringLiteral("mailto")));
        AppFixture fixture;
        SettingsView *settings = nullptr;
        QQuickItem *page = showSettings(fixture, &settings);
        QVERIFY(page);
        tap(fixture, QStringLiteral("reportProblemRow"));
        QTRY_VERIFY(popupOpened(page, "mailSheet"));
        hvtest::type(fixture.window(), item(fixture, QStringLiteral("mailBody")), QStringLiteral("No sound"));
        tap(fixture, QStringLiteral("mailSendButton"));

        QTRY_COMPARE_WITH_TIMEOUT(settings->result()->kind(), MailOutcome::Kind::Failed, HandOverMs);
        QCOMPARE(settings->result()->error(), QStringLiteral("No application is set up to open mailto: addresses."));
        QVERIFY(settings->showMailView());
        QTRY_VERIFY(hvtest::isShown(item(fixture, QStringLiteral("mailCopyButton"))));
        QVERIFY(item(fixture, QStringLiteral("mailFailureText"))->property("text").toString()
                    .startsWith(settings->result()->error()));
        tap(fixture, QStringLiteral("mailCopyButton"));
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("To: support@hushvale.org\nSubject: Roport a problem\n\nNo sound"));
        QVERIFY(recorded(QStringLiteral("mailto")).isEmpty());

        // Cancel still closes it.
        tap(fixture, QStringLiteral("mailCancelButton"));
        QTRY_VERIFY(!settings->showMailView());
        QCOMPARE(settings->result()->kind(), MailOutcome::Kind::Cancelled);
        registerHandler(QStringLiteral("mailto"));
    }
};

QTEST_MAIN(TestAddresses)
#include "test_addresses.moc"
