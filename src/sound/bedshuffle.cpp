// SPDX-License-Identifier: GPL-3.0-or-later
#include "bedshuffle.h"

#include "seededvalues.h"

#include <algorithm>

BedShuffle::BedShuffle(qint64 length, qint64 minFrames, qint64 maxFrames, qint64 crossfadeFrames, quint64 seed)
    : m_min(qMax<qint64>(1, minFrames))
    , m_max(qMax(m_min, maxFrames))
    , m_crossfade(std::clamp<qint64>(crossfadeFrames, 0, m_min))
    , m_seed(seeded::mix(seed))
{
    // A stretch and the one after it, each with its fade, must fit in the
    // sound side by side.
    if (length > 2 * (m_max + m_crossfade))
        m_length = length;
}

quint64 BedShuffle::keyOf(qint64 index) const
{
    return m_seed ^ (quint64(index) * 0x100000001b3ull);
}

qint64 BedShuffle::framesOf(quint64 key) const
{
    return std::min(m_max, m_min + qint64(seeded::unit(key) * double(m_max - m_min + 1)));
}

BedShuffle::Stretch BedShuffle::first() const
{
    return Stretch{0, 0, framesOf(keyOf(0)), 0};
}

BedShuffle::Stretch BedShuffle::next(const Stretch &stretch) const
{
    Stretch after;
    after.index = stretch.index + 1;
    after.start = stretch.start + stretch.frames;
    const quint64 key = keyOf(after.index);
    after.frames = framesOf(key);
    // Clear of what the last stretch played, its fade-out included: from
    // past its end round to before its start, with room for this one.
    const qint64 played = stretch.frames + m_crossfade;
    const qint64 room = m_length - played - (after.frames + m_crossfade);
    const qint64 skip = qint64(seeded::unit(key ^ 0x5bd1e995ull) * double(room + 1));
    after.from = (stretch.from + played + std::min(skip, room)) % m_length;
    return after;
}

BedShuffle::Stretch BedShuffle::at(qint64 frame, Stretch *before) const
{
    Stretch stretch = first();
    Stretch previous = stretch;
    while (frame >= stretch.start + stretch.frames) {
        previous = stretch;
        stretch = next(stretch);
    }
    if (before)
        *before = previous;
    return stretch;
}
