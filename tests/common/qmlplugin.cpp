// SPDX-License-Identifier: GPL-3.0-or-later
// The app's QML module is a static plugin; every test binary imports it.
#include <QtQml/qqmlextensionplugin.h>
Q_IMPORT_QML_PLUGIN(HushvalePlugin)
