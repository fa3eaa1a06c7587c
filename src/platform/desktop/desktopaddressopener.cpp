// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopaddressopener.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <unistd.h>

// Hands a URL to the desktop's registered application and reports the outcome through a callback.
// open() refuses overlong addresses, then asks xdg-mime in a child process for the scheme's
// handler; handOver() checks that the named launcher entry exists before starting it. If xdg-mime
// cannot be started, openWithoutRegistry() runs xdg-open and judges by its exit status or by how
// long it runs. Each path ends in the same finish callback, which is dropped once the caller's
// context is gone.
Q_LOGGING_CATEGORY(lcAddresses, "hushvale.addresses", QtWarningMsg)

namespace {

// xdg-mime is a shell script that may search many launcher entries; on a
// busy machine that takes seconds, but not this long.
constexpr int LookupTimeoutMs = 20000;
// xdg-open without a desktop of its own runs the handler it finds and waits
// for it; one still running after this long has started a handler.
constexpr int HandlerStartMs = 5000;

// The longest address a program can be handed as one argument: Linux takes
// at most 32 pages per argument, with its closing NUL.
qsizetype longestArgument()
{
    // With 4096-byte pages this is 32 * 4096 - 1 = 131071 bytes, the one taken off being the
    // closing NUL.
    return 32 * qsizetype(::sysconf(_SC_PAGESIZE)) - 1;
}

} // namespace

QString DesktopAddressOpener::installedEntry(const QString &desktopId)
{
    // The id is a program's output, so it is checked before it is used as a file name: a slash
    // would make it a path. Empty output from xdg-mime also ends here.
    if (desktopId.isEmpty() || desktopId.contains(u'/') || !desktopId.endsWith(QLatin1String(".desktop")))
        return {};
    const QString direct = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId);
    // Without a "-" the id cannot stand for a subfolder, so the recursive scan is skipped.
    if (!direct.isEmpty() || !desktopId.contains(u'-'))
        return direct;
    // An entry in a subfolder has its path, "/" read as "-", as its id.
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString &folder : folders) {
        const QDir base(folder);
        QDirIterator entries(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString path = entries.next();
            // For example, vendor/viewer.desktop below the folder becomes vendor-viewer.desktop
            // and matches that id.
            if (base.relativeFilePath(path).replace(u'/', u'-') == desktopId)
                return path;
        }
    }
    return {};
}

AddressOutcome DesktopAddressOpener::handOver(const QUrl &address, const QString &desktopId)
{
    const QString scheme = address.scheme();
    // A registration can outlive its application, so a named id alone does not prove there is a
    // handler.
    if (installedEntry(desktopId).isEmpty()) {
        qCDebug(lcAddresses) << "no handler for" << scheme << "addresses; xdg-mime named" << desktopId;
        return {AddressOutcome::Status::NoHandler,
                QStringLiteral("No application is set up to open %1: addresses.").arg(scheme)};
    }
    if (!QDesktopServices::openUrl(address)) {
        qCDebug(lcAddresses) << "the desktop could not start" << desktopId;
        return {AddressOutcome::Status::NotOpened,
                QStringLiteral("The application for %1: addresses (%2) could not be started.").arg(scheme, desktopId)};
    }
    qCDebug(lcAddresses) << "handed a" << scheme << "address to" << desktopId;
    return {AddressOutcome::Status::HandedOver, {}};
}

void DesktopAddressOpener::open(const QUrl &address, QObject *context, Done done)
{
    Q_ASSERT(address.isValid() && !address.scheme().isEmpty());
    // The QPointer clears itself when the context is destroyed, so a late answer never calls into
    // a receiver that is gone.
    QPointer<QObject> receiver(context);
    Done finish = [receiver, done = std::move(done)](const AddressOutcome &outcome) {
        if (receiver)
            done(outcome);
    };

    // Measured in encoded form, which is what a program receives: one space counts as the three
    // bytes of %20.
    const qsizetype length = address.toEncoded().size();
    if (length > longestArgument()) {
        qCDebug(lcAddresses) << "an address of" << length << "bytes is too long to hand over";
        const AddressOutcome tooLong{AddressOutcome::Status::TooLong,
                                     QStringLiteral("This is too long to hand to another application: as an address "
                                                    "it is %L1 characters, and at most %L2 can be handed over.")
                                         .arg(length)
                                         .arg(longestArgument())};
        // Queued so that `done` does not run inside open(), before the caller has carried on.
        QMetaObject::invokeMethod(this, [finish, tooLong] { finish(tooLong); }, Qt::QueuedConnection);
        return;
    }

    auto *lookup = new QProcess(this);
    // A child of the lookup, so it is deleted with the process it would kill.
    auto *timeout = new QTimer(lookup);
    timeout->setSingleShot(true);
    // A killed lookup still emits finished(), with CrashExit, so a timeout is reported there as
    // NoHandler.
    connect(timeout, &QTimer::timeout, lookup, &QProcess::kill);
    // QUrl only accepts schemes of letters, digits, "+", "-" and ".".
    const QStringList arguments{QStringLiteral("query"), QStringLiteral("default"),
                                QStringLiteral("x-scheme-handler/") + address.scheme()};
    connect(lookup, &QProcess::finished, this, [lookup, address, finish](int exitCode, QProcess::ExitStatus status) {
        lookup->deleteLater();
        if (status != QProcess::NormalExit || exitCode != 0) {
            finish({AddressOutcome::Status::NoHandler,
                    QStringLiteral("The desktop could not say which application opens %1: addresses.").arg(address.scheme())});
            return;
        }
        // Only the first line counts. Empty output gives an empty id, which handOver() turns into
        // NoHandler.
        const QString desktopId = QString::fromLocal8Bit(lookup->readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
        finish(handOver(address, desktopId));
    });
    connect(lookup, &QProcess::errorOccurred, this, [this, lookup, address, finish](QProcess::ProcessError error) {
        // FailedToStart is the one error that no finished() follows, so the clean-up and the
        // fallback belong here; handling other errors too would answer twice.
        if (error != QProcess::FailedToStart)
            return; // finished() follows
        lookup->deleteLater();
        qCDebug(lcAddresses) << "xdg-mime is not available";
        openWithoutRegistry(address, finish);
    });
    // The script reads end of file at once instead of sharing the app's own input.
    lookup->setStandardInputFile(QProcess::nullDevice());
    lookup->start(QStringLiteral("xdg-mime"), arguments);
    timeout->start(LookupTimeoutMs);
}

void DesktopAddressOpener::openWithoutRegistry(const QUrl &address, const Done &finish)
{
    auto *opener = new QProcess(this);
    auto *started = new QTimer(opener);
    started->setSingleShot(true);
    // Told once: at its end, or when it has run long enough to have started
    // a handler (it is then left to end by itself).
    auto told = std::make_shared<bool>(false);
    const QString scheme = address.scheme();
    // The lambdas hold copies of `tell`, so the flag is shared through a pointer. If the timer
    // reports HandedOver after 5000 ms and the process ends an hour later with an error, that
    // second outcome is dropped.
    const auto tell = [told, finish](const AddressOutcome &outcome) {
        if (!std::exchange(*told, true))
            finish(outcome);
    };
    // Unlike the lookup's timer, this one kills nothing: the process may be the handler the user
    // is working in.
    connect(started, &QTimer::timeout, this, [tell] { tell({AddressOutcome::Status::HandedOver, {}}); });
    connect(opener, &QProcess::finished, this, [opener, scheme, tell](int exitCode, QProcess::ExitStatus status) {
        opener->deleteLater();
        if (status == QProcess::NormalExit && exitCode == 0) {
            tell({AddressOutcome::Status::HandedOver, {}});
            return;
        }
        qCDebug(lcAddresses) << "xdg-open ended with status" << exitCode;
        tell({AddressOutcome::Status::NoHandler,
              QStringLiteral("The desktop found no application to open %1: addresses.").arg(scheme)});
    });
    connect(opener, &QProcess::errorOccurred, this, [opener, scheme, tell](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return; // finished() follows
        opener->deleteLater();
        tell({AddressOutcome::Status::NoHandler,
              QStringLiteral("The desktop has no way to open %1: addresses (xdg-open is not available).").arg(scheme)});
    });
    // With its output sent to the null device, a handler that runs for hours does not fill
    // QProcess's buffers in this process.
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    // The encoded form is plain ASCII, so the Latin-1 conversion loses nothing.
    opener->start(QStringLiteral("xdg-open"), {QString::fromLatin1(address.toEncoded())});
    // The timer is the process's child: when xdg-open ends early, it goes with it.
    started->start(HandlerStartMs);
}
