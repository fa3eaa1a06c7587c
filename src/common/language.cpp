// SPDX-License-Identifier: GPL-3.0-or-later
#include "language.h"

#include <QGuiApplication>
#include <QLocale>
#include <QTranslator>

namespace {

QLocale &shown()
{
    static QLocale locale(QLocale::English, QLocale::UnitedKingdom);
    return locale;
}

} // namespace

QString useDesktopLanguage(QGuiApplication &application)
{
    auto *translator = new QTranslator(&application);
    // QLocale() is the desktop's: its uiLanguages() follow LANGUAGE's list
    // first, then LC_ALL, LC_MESSAGES and LANG, and load() takes the first
    // of them that has a file, trying "pt_BR" before "pt".
    if (!translator->load(QLocale(), QStringLiteral("hushvale"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        delete translator;
        return QString();
    }
    application.installTranslator(translator);
    const QString language = translator->language();
    shown() = QLocale(language);
    if (QLocale(language).textDirection() == Qt::RightToLeft)
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    return language;
}

QLocale shownLocale()
{
    return shown();
}
