// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue.h"

#include <initializer_list>

namespace {

// In this catalogue a sound's name, picture and subtitle are the same string.
SoundsInfo entry(const char *name)
{
    const QString text = QString::fromUtf8(name);
    return SoundsInfo(text, text, text);
}

// Each string becomes a new entry through entry(), and both the rows and the names within a row
// keep the order written in the braces.
QList<SoundsRow> rows(std::initializer_list<std::initializer_list<const char *>> names)
{
    QList<SoundsRow> result;
    for (const auto &row : names) {
        SoundsRow built;
        for (const char *name : row)
            built.append(entry(name));
        result.append(built);
    }
    return result;
}

} // namespace

// The strings stay empty but the id is still drawn, so two default-built values compare unequal.
SoundsInfo::SoundsInfo()
    : id(QUuid::createUuid())
{
}

SoundsInfo::SoundsInfo(const QString &name_, const QString &image, const QString &subTitle)
    : id(QUuid::createUuid())
    , name(name_)
    , Image(image)
    , SubTitle(subTitle)
{
}

// Hashes the same four fields that operator== compares, so equal values hash alike. A field added
// to one must be added to the other.
size_t qHash(const SoundsInfo &info, size_t seed) noexcept
{
    return qHashMulti(seed, info.id, info.name, info.Image, info.SubTitle);
}

QList<SoundsInfo> homeCatalogue()
{
    return {entry("Rain"), entry("Thunderstorm and light rain"), entry("Airplane"),
            entry("Air Conditioner"), entry("Wave on the beach"), entry("Frogs and birds")};
}

QList<SoundsRow> focusCatalogue()
{
    return rows({{"Wave on the beach", "Frogs and birds"},
                 {"Rainforest", "Wind in space"},
                 {"Nightingale", "Rain"},
                 {"Thunderstorm and light rain"}});
}

QList<SoundsRow> sleepCatalogue()
{
    return rows({{"Air Conditioner", "Wave on the beach"},
                 {"Rainforest", "Wind in space"},
                 {"Nightingale", "Rain"},
                 {"Thunderstorm and light rain", "Call center"},
                 {"Train", "Frogs and birds"}});
}

QList<SoundsRow> searchCatalogue()
{
    return rows({{"Airplane", "Air Conditioner"},
                 {"Wave on the beach", "Frogs and birds"},
                 {"Rainforest", "Wind in space"},
                 {"Nightingale", "Rain"},
                 {"Thunderstorm and light rain", "Airport"},
                 {"City Downtown", "Train"},
                 {"Coffee shop", "Fire"},
                 {"Call center"}});
}

// Shares its name with an entry of the search list but not its id, so == never matches the two;
// compare names instead.
SoundsInfo placeholderSound()
{
    return entry("Airplane");
}

// Flattens the search list row by row, left to right: seven pairs and one single give 15 names.
// Names in the home, focus and sleep lists all occur there too; a sound added only to one of those
// would be left out here.
QStringList catalogueNames()
{
    QStringList names;
    for (const SoundsRow &row : searchCatalogue())
        for (const SoundsInfo &info : row)
            names.append(info.name);
    return names;
}
