// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/catalogue.h"

#include <QHash>
#include <QVariant>

// The roles every catalogue model gives its cards: name, image, subtitle.
enum CatalogueRole {
    NameRole = Qt::UserRole + 1,
    ImageRole,
    SubTitleRole,
};

// One entry's value for a role, and the roles' names as QML reads them.
QVariant catalogueEntryData(const SoundsInfo &entry, int role);
QHash<int, QByteArray> catalogueRoleNames();
