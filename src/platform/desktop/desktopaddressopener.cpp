// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopaddressopener.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

Q_LOGGING_CATEGORY(lcAddresses, "hushvale.addresses", QtWarningMsg)

namespace {

// xdg-mime is a shell script that may search many launcher entries; on a
// busy machine that takes seconds, but not this long.
constexpr int LookupTimeoutMs = 20000;

} // namespace

QString DesktopAddressOpener::installedEntry(const QString &desktopId)
{
    if (desktopId.isEmpty() || desktopId.contains(u'/') || !desktopId.endsWith(QLatin1String(".desktop")))
        return {};
    const QString direct = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId);
    if (!direct.isEmpty() || !desktopId.contains(u'-'))
        return direct;
    // An entry in a subfolder has its path, "/" read as "-", as its id.
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString &folder : folders) {
        const QDir base(folder);
        QDirIterator entries(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString path = entries.next();
            if (base.relativeFilePath(path).replace(u'/', u'-') == desktopId)
                return path;
        }
    }
    return {};
}

AddressOutcome DesktopAddressOpener::handOver(const QUrl &address, const QString &desktopId)
{
    const QString scheme = address.scheme();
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
    QPointer<QObject> receiver(context);
    auto finish = [receiver, done = std::move(done)](const AddressOutcome &outcome) {
        if (receiver)
            done(outcome);
    };

    auto *lookup = new QProcess(this);
    auto *timeout = new QTimer(lookup);
    timeout->setSingleShot(true);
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
        const QString desktopId = QString::fromLocal8Bit(lookup->readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
        finish(handOver(address, desktopId));
    });
    connect(lookup, &QProcess::errorOccurred, this, [lookup, address, finish](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return; // finished() follows
        lookup->deleteLater();
        // Without xdg-utils there is no registry to ask; the desktop's own
        // answer is all there is.
        qCDebug(lcAddresses) << "xdg-mime is not available";
        if (QDesktopServices::openUrl(address))
            finish({AddressOutcome::Status::HandedOver, {}});
        else
            finish({AddressOutcome::Status::NotOpened,
                    QStringLiteral("The desktop could not open %1: addresses.").arg(address.scheme())});
    });
    lookup->setStandardInputFile(QProcess::nullDevice());
    lookup->start(QStringLiteral("xdg-mime"), arguments);
    timeout->start(LookupTimeoutMs);
}
