// SPDX-License-Identifier: GPL-3.0-or-later
// Sends the lock screen's play and pause, in turn, to the app's MPRIS player
// over the session bus, as fast as the app answers.
//   hv_mprisclicker <calls>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const long calls = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
    QDBusConnection bus = QDBusConnection::sessionBus();
    long failed = 0;
    for (long i = 0; i < calls; ++i) {
        const QString method = i % 2 == 0 ? QStringLiteral("Play") : QStringLiteral("Pause");
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.mpris.MediaPlayer2.hushvale"),
                                                           QStringLiteral("/org/mpris/MediaPlayer2"),
                                                           QStringLiteral("org.mpris.MediaPlayer2.Player"), method);
        if (bus.call(call).type() == QDBusMessage::ErrorMessage)
            ++failed;
    }
    if (failed > 0)
        std::fprintf(stderr, "%ld of %ld calls failed\n", failed, calls);
    return failed > 0 ? 1 : 0;
}
