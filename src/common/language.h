// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

class QGuiApplication;

// Shows the app in the first of the desktop's languages (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG) that it has a translation for, and lays every screen
// out right to left for a language written that way. Without one, the
// English texts stay. Returns the language used ("de", "pt_BR"), or empty.
QString useDesktopLanguage(QGuiApplication &application);

// The locale that dates and day names are shown in: the translation's
// language, or British English when the app shows its English texts, so
// they always match the rest of the screen.
QLocale shownLocale();
