// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The app's packaged resources, looked up by name:
//   audio     <sounds>/<name>.mp3
//   scenes    <sounds>/<name>.json   (what the sound plays: Scene)
//             where <sounds> is share/hushvale/sounds beside the program's
//             bin folder when installed so, else :/sounds (compiled in)
//   pictures  :/pictures/<name>.svg
//   colours   :/colors.json   ({"Color": "#rrggbb", ...})
//   symbols   :/symbols/<symbol name>.svg   (our stand-ins for platform symbol images)
class AssetCatalog : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Assets)
    QML_SINGLETON

public:
    using QObject::QObject;

    static QString audioPath(const QString &name);
    static bool hasAudio(const QString &name);
    static QString scenePath(const QString &name);
    static QString picturePath(const QString &name);
    static bool hasPicture(const QString &name);

    // An empty URL when there is no such picture, so an Image shows nothing.
    Q_INVOKABLE static QUrl picture(const QString &name);
    Q_INVOKABLE static QUrl symbol(const QString &name);
    // An invalid colour when the asset colour does not exist.
    Q_INVOKABLE static QColor color(const QString &name);
};
