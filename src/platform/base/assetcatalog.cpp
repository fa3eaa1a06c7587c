// SPDX-License-Identifier: GPL-3.0-or-later
#include "assetcatalog.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QHash<QString, QColor> loadColors()
{
    QHash<QString, QColor> colors;
    QFile file(QStringLiteral(":/colors.json"));
    if (!file.open(QIODevice::ReadOnly))
        return colors;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = object.begin(); it != object.end(); ++it)
        colors.insert(it.key(), QColor(it.value().toString()));
    return colors;
}

} // namespace

QString AssetCatalog::audioPath(const QString &name)
{
    return QStringLiteral(":/sounds/%1.mp3").arg(name);
}

bool AssetCatalog::hasAudio(const QString &name)
{
    return !name.isEmpty() && QFile::exists(audioPath(name));
}

QString AssetCatalog::scenePath(const QString &name)
{
    return QStringLiteral(":/sounds/%1.json").arg(name);
}

QString AssetCatalog::picturePath(const QString &name)
{
    return QStringLiteral(":/pictures/%1.svg").arg(name);
}

bool AssetCatalog::hasPicture(const QString &name)
{
    // A name with a path separator could reach outside the picture folder.
    return !name.isEmpty() && !name.contains(u'/') && QFile::exists(picturePath(name));
}

QUrl AssetCatalog::picture(const QString &name)
{
    if (!hasPicture(name))
        return {};
    return QUrl(QStringLiteral("qrc") + picturePath(name));
}

QUrl AssetCatalog::symbol(const QString &name)
{
    return QUrl(QStringLiteral("qrc:/symbols/%1.svg").arg(name));
}

QColor AssetCatalog::color(const QString &name)
{
    static const QHash<QString, QColor> colors = loadColors();
    return colors.value(name);
}
