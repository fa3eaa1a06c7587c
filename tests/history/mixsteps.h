// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/mix.h"

#include <QStringList>

// The voices the process test's helper gives the mix "Loop" at its i-th
// save, and the sounds it takes as known. Neighbouring saves differ in the
// number of voices, their sounds and every level, so a store holding part
// of one save and part of another matches neither.
inline QStringList mixSounds()
{
    QStringList names;
    for (int i = 1; i <= Mix::MaxVoices; ++i)
        names.append(QStringLiteral("Sound %1").arg(i));
    return names;
}

inline QList<MixVoice> mixVoices(int i)
{
    const QStringList sounds = mixSounds();
    const int count = 1 + (i * 5) % Mix::MaxVoices;
    QList<MixVoice> voices;
    for (int k = 0; k < count; ++k)
        voices.append(MixVoice{sounds.at((i + k) % sounds.size()), double((i * 37 + k) % 101) / 100.0});
    return voices;
}
