// SPDX-License-Identifier: GPL-3.0-or-later
#include "cataloguerole.h"

// Maps a catalogue entry to the value of one role and names the roles for QML; an unknown role
// gives an invalid QVariant.
QVariant catalogueEntryData(const SoundsInfo &entry, int role)
{
    switch (role) {
    case NameRole:
    case Qt::DisplayRole:
        return entry.name;
    case ImageRole:
        return entry.Image;
    case SubTitleRole:
        return entry.SubTitle;
    default:
        return {};
    }
}

QHash<int, QByteArray> catalogueRoleNames()
{
    return {{NameRole, "name"}, {ImageRole, "image"}, {SubTitleRole, "subtitle"}};
}
