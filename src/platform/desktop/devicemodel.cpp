// SPDX-License-Identifier: GPL-3.0-or-later
#include "devicemodel.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Works out the model name and chassis kind once, at construction, from environment overrides,
// system files and firmware tables, and decides from the two whether this is a phone. Each source
// is tried in turn and the first non-empty one wins. readText() returns an empty string for a file
// it cannot open, so a missing source just passes the question on.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Device-tree strings end in NUL.
    return QString::fromUtf8(file.readAll()).remove(QChar(0)).trimmed();
}

QString detectModel()
{
    // A variable set to nothing counts as not set.
    const QString override = qEnvironmentVariable("HUSHVALE_DEVICE_MODEL");
    if (!override.isEmpty())
        return override;
    const QString tree = readText(QStringLiteral("/proc/device-tree/model"));
    if (!tree.isEmpty())
        return tree;
    return readText(QStringLiteral("/sys/class/dmi/id/product_name"));
}

QString detectChassis()
{
    const QString override = qEnvironmentVariable("HUSHVALE_CHASSIS");
    if (!override.isEmpty())
        return override;
    // What hostnamectl reports: machine-info first, then the firmware.
    const QString info = readText(QStringLiteral("/etc/machine-info"));
    // Multiline mode lets ^ and $ match at each line of the file. CHASSIS="handset" and
    // CHASSIS=handset both capture handset; a value with capitals or digits does not match and
    // falls through.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^CHASSIS=\"?([a-z]+)\"?$"), QRegularExpression::MultilineOption).match(info);
    if (match.hasMatch())
        return match.captured(1);
    const QString tree = readText(QStringLiteral("/proc/device-tree/chassis-type"));
    if (!tree.isEmpty())
        return tree;
    // A missing or non-numeric file converts to 0, which takes the default, desktop.
    switch (readText(QStringLiteral("/sys/class/dmi/id/chassis_type")).toInt()) {
    case 30:
    case 32:
        return QStringLiteral("tablet");
    case 31:
        return QStringLiteral("convertible");
    case 8:
    case 9:
    case 10:
    case 14:
        return QStringLiteral("laptop");
    default:
        return QStringLiteral("desktop");
    }
}

} // namespace

DeviceModel::DeviceModel(QObject *parent)
    : QObject(parent)
    , m_model(detectModel())
    , m_chassis(detectChassis())
{
}

DeviceModel::DeviceModel(const QString &model, const QString &chassis, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_chassis(chassis)
{
}

bool DeviceModel::isPhone() const
{
    return isPhone(m_model, m_chassis);
}

bool DeviceModel::isPhone(const QString &model, const QString &chassis)
{
    // Either sign is enough. The match is case-sensitive: "Example Phone" counts with any chassis,
    // "smartphone" only with a handset chassis.
    return chassis == u"handset" || model.contains(u"iPhone") || model.contains(u"Phone", Qt::CaseSensitive);
}
