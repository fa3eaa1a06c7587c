// SPDX-License-Identifier: GPL-3.0-or-later
#include "unusablestore.h"

#include "history/persistencecontroller.h"
#include "history/storeopener.h"
#include "platform/base/clock.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>

#include <cstdio>

namespace {

// Opens the listening history and, when that fails, explains the failure before returning null.
// openStoreOrExplain waits for the opener in a local event loop, then either passes on its
// controller or prints the error and wraps it in a temporary UnusableStore. That object turns the
// error's cause into advice for a QML window and blocks in a second loop until done() arrives. The
// caller sees one synchronous call, though the thread's other events are still handled during both
// waits.
bool windowCanBeShown()
{
    // The cast gives null both for no application object and for a plain QCoreApplication, so a
    // console run ends here.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen" && platform != u"minimal" && platform != u"minimalegl";
}

} // namespace

UnusableStore::UnusableStore(const StoreError &error, QObject *parent)
    : QObject(parent)
    , m_error(error)
{
}

QString UnusableStore::title() const
{
    return tr("Hushvale cannot open its listening history");
}

QString UnusableStore::advice() const
{
    switch (m_error.cause()) {
    case StoreError::Cause::Busy:
        return tr("Another program is using this file. Close it, then start Hushvale again.");
    case StoreError::Cause::Damaged:
        return tr("The file is damaged or is not a listening history. Hushvale leaves it as it is; "
                              "move it elsewhere to start with an empty history.");
    case StoreError::Cause::Full:
        return tr("The disk is full. Free some space, then start Hushvale again.");
    case StoreError::Cause::NotWritable:
        return tr("The file or its folder cannot be written. Check that the folder exists and "
                              "that you may write to it, then start Hushvale again.");
    case StoreError::Cause::Other:
        break;
    }
    return tr("Hushvale cannot run without its listening history.");
}

void UnusableStore::quit()
{
    emit done();
}

void UnusableStore::showUntilClosed()
{
    if (!windowCanBeShown())
        return;
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    // The window takes its texts from this object, so the property must be set before load()
    // creates the root.
    engine.setInitialProperties({{QStringLiteral("store"), QVariant::fromValue(this)}});
    engine.load(QUrl(QStringLiteral("qrc:/Hushvale/UnusableStoreWindow.qml")));
    // A QML file that fails to load leaves no root object, and the loop below would then wait for
    // a done() that no window can send.
    if (engine.rootObjects().isEmpty())
        return;
    QEventLoop loop;
    connect(this, &UnusableStore::done, &loop, &QEventLoop::quit);
    loop.exec();
}

std::unique_ptr<PersistenceController> openStoreOrExplain(const QString &filePath)
{
    SystemClock clock;
    StoreOpener opener(filePath, &clock);
    QEventLoop waiting;
    QObject::connect(&opener, &StoreOpener::finished, &waiting, &QEventLoop::quit);
    opener.start();
    // If the opener already finished inside start(), its quit() reached a loop that was not
    // running and had no effect; calling exec() then would wait forever.
    if (!opener.isFinished())
        waiting.exec();
    if (auto controller = opener.takeController())
        return controller;

    const StoreError error = opener.error();
    std::fprintf(stderr, "%s\n", qUtf8Printable(PersistenceController::fatalMessage(error)));
    std::fflush(stderr);
    UnusableStore(error).showUntilClosed();
    return nullptr;
}
