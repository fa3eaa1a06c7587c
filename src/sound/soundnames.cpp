// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue's names as translators see them. The names themselves stay
// English everywhere they are kept (the history, the console, the sound
// files); screens show them through qsTranslate("Sounds", name).
#include <QtGlobal>

namespace {

[[maybe_unused]] constexpr const char *soundNames[] = {
    QT_TRANSLATE_NOOP("Sounds", "Airplane"),
    QT_TRANSLATE_NOOP("Sounds", "Air Conditioner"),
    QT_TRANSLATE_NOOP("Sounds", "Wave on the beach"),
    QT_TRANSLATE_NOOP("Sounds", "Frogs and birds"),
    QT_TRANSLATE_NOOP("Sounds", "Rainforest"),
    QT_TRANSLATE_NOOP("Sounds", "Wind in space"),
    QT_TRANSLATE_NOOP("Sounds", "Nightingale"),
    QT_TRANSLATE_NOOP("Sounds", "Rain"),
    QT_TRANSLATE_NOOP("Sounds", "Thunderstorm and light rain"),
    QT_TRANSLATE_NOOP("Sounds", "Airport"),
    QT_TRANSLATE_NOOP("Sounds", "City Downtown"),
    QT_TRANSLATE_NOOP("Sounds", "Train"),
    QT_TRANSLATE_NOOP("Sounds", "Coffee shop"),
    QT_TRANSLATE_NOOP("Sounds", "Fire"),
    QT_TRANSLATE_NOOP("Sounds", "Call center"),
};

} // namespace
