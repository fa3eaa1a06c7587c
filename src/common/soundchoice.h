// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The picture name of the sound the user picked last, on any tab. One for
// the app: every browsing screen writes it when a card is tapped, and the
// player screens read it (as `imagee` and `Imaagename`).
class SoundChoice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the application")

    Q_PROPERTY(QString imageName READ imageName WRITE setImageName NOTIFY imageNameChanged)

public:
    using QObject::QObject;

    QString imageName() const { return m_imageName; }
    void setImageName(const QString &value);

signals:
    void imageNameChanged();

private:
    QString m_imageName;
};
