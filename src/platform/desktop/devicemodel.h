// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What kind of device this is. The model name comes from the device tree
// (phones and boards) or DMI (PCs); the kind from the chassis the system
// declares (machine-info, device tree, DMI). HUSHVALE_DEVICE_MODEL and
// HUSHVALE_CHASSIS override both, for tests and for odd hardware.
class DeviceModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString model READ model CONSTANT)
    Q_PROPERTY(bool isPhone READ isPhone CONSTANT)

public:
    explicit DeviceModel(QObject *parent = nullptr);
    // A device of this model and chassis, whatever this machine is.
    DeviceModel(const QString &model, const QString &chassis, QObject *parent = nullptr);

    QString model() const { return m_model; }
    QString chassis() const { return m_chassis; }
    // A handset chassis, or a model name that says it is a phone.
    bool isPhone() const;

    static bool isPhone(const QString &model, const QString &chassis);

private:
    QString m_model;
    QString m_chassis;
};
