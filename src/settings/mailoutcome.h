// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// How the last problem report ended, kept by Settings and written by the
// composer. Nothing until a composition ends; each one overwrites it.
class MailOutcome : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by Settings")

    Q_PROPERTY(Kind kind READ kind NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    enum class Kind {
        None,       // no composition has ended yet
        Cancelled,  // the user cancelled the composer
        HandedOver, // the message went to the user's mail client, which sends or keeps it
        Failed,     // it could not be handed over; `error` says why
    };
    Q_ENUM(Kind)

    using QObject::QObject;

    Kind kind() const { return m_kind; }
    QString error() const { return m_error; }

    void setCancelled() { set(Kind::Cancelled, {}); }
    void setHandedOver() { set(Kind::HandedOver, {}); }
    void setFailed(const QString &error) { set(Kind::Failed, error); }

signals:
    void changed();

private:
    void set(Kind kind, const QString &error);

    Kind m_kind = Kind::None;
    QString m_error;
};
