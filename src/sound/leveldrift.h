// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// A slow, smooth wander of a bed's level that never comes round again, so a
// looping bed does not swell and ebb at the same spot each time round: two
// strands of smooth random values, one changing about every `seconds`, the
// other a little over half as often and half as deep, summed and spread over
// `depthDb` (the level moves within ±depthDb/2). The gain at a frame depends
// on that frame alone, so reading a stretch again gives the same gains; it
// costs a few multiplications and never allocates.
class LevelDrift
{
public:
    LevelDrift() = default; // none: the gain is always 1
    LevelDrift(double depthDb, double seconds, quint64 seed, int sampleRate);

    bool isNone() const { return m_depthDb <= 0.0; }
    // The gain at a frame of the run, counted from its start.
    double gainAt(qint64 frame) const;

private:
    double strand(double position, quint64 salt) const;

    double m_depthDb = 0.0;
    double m_framesPerStep = 1.0;
    quint64 m_seed = 0;
};
