// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// How a bed plays when it should not come round the same way: not as one
// loop but as stretches of random length taken from random places of the
// sound, each crossfading (equal power) into the next, so a listener never
// hears the same minute twice in a row. A stretch never takes up what the
// one before it just played. The plan depends on the seed alone: stretch k
// is worked out from k, so any frame of the bed's time can be found again.
class BedShuffle
{
public:
    BedShuffle() = default; // none: the bed loops whole
    // Stretches of minFrames..maxFrames of a sound of `length` frames, each
    // overlapping the next by `crossfadeFrames`. None when the sound is too
    // short to keep a stretch clear of the one before.
    BedShuffle(qint64 length, qint64 minFrames, qint64 maxFrames, qint64 crossfadeFrames, quint64 seed);

    bool isNone() const { return m_length <= 0; }
    qint64 crossfadeFrames() const { return m_crossfade; }

    // One stretch: from `start` of the bed's time, `frames` long (the next
    // starts there, fading in over crossfadeFrames while this one goes on
    // fading out), read from `from` in the sound onwards (wrapping).
    struct Stretch
    {
        qint64 index = 0;
        qint64 start = 0;
        qint64 frames = 0;
        qint64 from = 0;
    };
    // The first stretch starts at 0 of the bed's time and of the sound.
    Stretch first() const;
    Stretch next(const Stretch &stretch) const;
    // The stretch that frame of the bed's time falls in, and the one before
    // it in `before` when asked (the one fading out at its start).
    Stretch at(qint64 frame, Stretch *before = nullptr) const;

private:
    // Stretch k's random draws start from its key; its length is the first.
    quint64 keyOf(qint64 index) const;
    qint64 framesOf(quint64 key) const;

    qint64 m_length = 0;
    qint64 m_min = 0;
    qint64 m_max = 0;
    qint64 m_crossfade = 0;
    quint64 m_seed = 0;
};
