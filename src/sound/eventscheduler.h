// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scene.h"

#include <QList>

#include <random>

// One event placed in time: which type, which of its variants, and how it
// sounds there.
struct PlacedEvent
{
    int type = 0;
    int variant = 0;
    double startSeconds = 0;
    double levelDb = 0;
    double pan = 0;
    double lowpassHz = 0; // 0: none
};

// Places a scene's events, one after another in time, from a seeded random
// generator: the same seed gives the same events, so tests and renders can
// fix it. Per type, gaps average 60 / rate seconds and are never shorter
// than the type's minimum; clustering makes some gaps short and the rest
// longer, at the same mean; no variant comes twice in a row (when there are
// two or more); level, pan and low-pass are drawn from their ranges.
class EventScheduler
{
public:
    EventScheduler(QList<SceneEventType> types, quint64 seed);

    // A seed from the system's entropy, for listening.
    static quint64 randomSeed();

    bool isEmpty() const { return m_types.isEmpty(); }
    // The next event in time, across all types.
    PlacedEvent next();

private:
    double gapAfter(int type);
    PlacedEvent place(int type, double start);

    QList<SceneEventType> m_types;
    std::mt19937_64 m_random;
    QList<double> m_nextStart;  // per type
    QList<int> m_lastVariant;   // per type; -1 before the first
};
