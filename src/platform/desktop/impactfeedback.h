// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

// One medium haptic impact, through feedbackd (org.sigxcpu.Feedback) on the
// bus the caller chooses. Where feedbackd does not run, nothing happens.
class ImpactFeedback : public QObject
{
    Q_OBJECT

public:
    static inline const QString Service = QStringLiteral("org.sigxcpu.Feedback");
    static inline const QString Path = QStringLiteral("/org/sigxcpu/Feedback");
    // feedbackd's event for a pressed button: a short, medium buzz.
    static inline const QString Event = QStringLiteral("button-pressed");

    // `appId` names the app to feedbackd (its desktop file name).
    ImpactFeedback(const QDBusConnection &bus, const QString &appId, QObject *parent = nullptr);

    // Never waits: the answer, or the error when nobody answers, is dropped.
    void impactOccurred();

private:
    QDBusConnection m_bus;
    QString m_appId;
};
