// SPDX-License-Identifier: GPL-3.0-or-later
#include "assetcatalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// Where the sounds and their scenes are: an installed app finds them in
// share/hushvale/sounds beside its bin folder (found from the program's own
// place, so no install path is built in); a build compiles them in.
const QString &soundFolder()
{
    static const QString folder = [] {
        const QString installed =
            QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/hushvale/sounds"));
        return QFileInfo(installed).isDir() ? installed : QStringLiteral(":/sounds");
    }();
    return folder;
}

// A sound's name becomes part of a path: one that could leave the sounds'
// folder (a name read from the history store) is no sound.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(QChar(0)) && name != QLatin1String("..")
        && name != QLatin1String(".");
}

} // namespace

QString AssetCatalog::audioPath(const QString &name)
{
    return soundFolder() + u'/' + name + QStringLiteral(".mp3");
}

bool AssetCatalog::hasAudio(const QString &name)
{
    return isPlainName(name) && QFile::exists(audioPath(name));
}

QString AssetCatalog::scenePath(const QString &name)
{
    return soundFolder() + u'/' + name + QStringLiteral(".json");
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
