// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

// Keeps the app to one running copy per session bus, the way desktop apps do
// it: the first copy owns the bus name that is its desktop file's name and
// serves org.freedesktop.Application there; a later copy finds the name
// taken, asks the owner to Activate (come to the front) and goes away. Only
// the copy that owns the name opens the history store.
class InstanceService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    static inline const QString ServiceName = QStringLiteral("org.hushvale.Hushvale");
    static inline const QString ObjectPath = QStringLiteral("/org/hushvale/Hushvale");

    enum class Claim {
        First,      // this copy owns the name and serves it
        HandedOver, // another copy runs and was asked to come to the front
        Alone,      // no bus to meet other copies on
        Failed,     // the name is taken but its owner did not answer
    };

    explicit InstanceService(QObject *parent = nullptr);
    ~InstanceService() override;

    // The action a later copy asks for when it was started to play sounds;
    // its one parameter is the list of what to play, as given.
    static inline const QString PlayAction = QStringLiteral("play");

    // Registers the object and claims `serviceName` on the bus, or hands
    // over to the copy that holds it: with `play` not empty, it asks that
    // copy to play those sounds, else to come to the front.
    Claim claim(const QDBusConnection &bus, const QString &serviceName = ServiceName, const QStringList &play = {});

public slots:
    // org.freedesktop.Application, called by the next copy, the desktop's
    // launcher or anything else on the bus.
    Q_SCRIPTABLE void Activate(const QVariantMap &platformData);
    Q_SCRIPTABLE void Open(const QStringList &uris, const QVariantMap &platformData);
    Q_SCRIPTABLE void ActivateAction(const QString &actionName, const QVariantList &parameter,
                                     const QVariantMap &platformData);

signals:
    // Someone asked for the app's window: show it and bring it to the front.
    void activationRequested();
    // Someone asked to play these sounds (as a later copy's --play values,
    // not checked yet).
    void playRequested(const QStringList &play);

private:
    QDBusConnection m_bus;
    QString m_serviceName;
};
