// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHashFunctions>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUuid>

// One entry of the fixed sound catalogue. Every construction draws a fresh id,
// so two builds of the same list hold entries that compare unequal.
struct SoundsInfo
{
    Q_GADGET
    Q_PROPERTY(QUuid id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString Image MEMBER Image)
    Q_PROPERTY(QString SubTitle MEMBER SubTitle)

public:
    SoundsInfo();
    SoundsInfo(const QString &name, const QString &image, const QString &subTitle);

    QUuid id;
    QString name;
    QString Image;
    QString SubTitle;

    friend bool operator==(const SoundsInfo &a, const SoundsInfo &b)
    {
        return a.id == b.id && a.name == b.name && a.Image == b.Image && a.SubTitle == b.SubTitle;
    }
    friend bool operator!=(const SoundsInfo &a, const SoundsInfo &b) { return !(a == b); }
};

size_t qHash(const SoundsInfo &info, size_t seed = 0) noexcept;

using SoundsRow = QList<SoundsInfo>; // one or two entries, never empty

// The catalogue's lists; each call builds new entries with new ids.
QList<SoundsInfo> homeCatalogue();
QList<SoundsRow> focusCatalogue();
QList<SoundsRow> sleepCatalogue();
QList<SoundsRow> searchCatalogue();
SoundsInfo placeholderSound();

// The fifteen sound names, in the order of the search list.
QStringList catalogueNames();

Q_DECLARE_METATYPE(SoundsInfo)
