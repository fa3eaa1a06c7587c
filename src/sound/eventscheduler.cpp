// SPDX-License-Identifier: GPL-3.0-or-later
#include "eventscheduler.h"

#include <algorithm>
#include <cmath>

EventScheduler::EventScheduler(QList<SceneEventType> types, quint64 seed)
    : m_types(std::move(types))
    , m_random(seed)
{
    for (int type = 0; type < m_types.size(); ++type) {
        m_lastVariant.append(-1);
        // The first one comes somewhere within a mean gap, not all at zero.
        const double mean = 60.0 / m_types[type].ratePerMinute;
        m_nextStart.append(std::uniform_real_distribution<double>(0.0, mean)(m_random));
    }
}

quint64 EventScheduler::randomSeed()
{
    std::random_device device;
    return (quint64(device()) << 32) ^ device();
}

double EventScheduler::gapAfter(int index)
{
    const SceneEventType &type = m_types[index];
    const double mean = 60.0 / type.ratePerMinute;
    const double minimum = type.minGapSeconds;
    const double spare = mean - minimum; // > 0, as the scene file is checked
    // A clustered gap is short (a tenth of what is spare above the minimum);
    // the others are longer by as much, so the mean holds.
    const double c = type.clustering;
    const double shortMean = spare * 0.1;
    const double longMean = c > 0 ? (spare - c * shortMean) / (1.0 - c) : spare;
    const bool clustered = std::bernoulli_distribution(c)(m_random);
    const double extra = std::exponential_distribution<double>(1.0 / (clustered ? shortMean : longMean))(m_random);
    return minimum + extra;
}

PlacedEvent EventScheduler::place(int index, double start)
{
    const SceneEventType &type = m_types[index];
    PlacedEvent event;
    event.type = index;
    event.startSeconds = start;
    const int count = int(type.variants.size());
    if (count > 1) {
        // Any variant but the last one: draw among the others.
        int variant = std::uniform_int_distribution<int>(0, count - 2)(m_random);
        if (m_lastVariant[index] >= 0 && variant >= m_lastVariant[index])
            ++variant;
        else if (m_lastVariant[index] < 0)
            variant = std::uniform_int_distribution<int>(0, count - 1)(m_random);
        event.variant = variant;
    }
    m_lastVariant[index] = event.variant;
    const auto between = [this](double low, double high) {
        return low == high ? low : std::uniform_real_distribution<double>(low, high)(m_random);
    };
    event.levelDb = between(type.levelDbLow, type.levelDbHigh);
    event.pan = between(type.panLow, type.panHigh);
    if (type.lowpassHighHz > 0) {
        // Even in pitch: a log scale between the two cut-offs.
        event.lowpassHz = std::exp(between(std::log(type.lowpassLowHz), std::log(type.lowpassHighHz)));
    }
    return event;
}

PlacedEvent EventScheduler::next()
{
    Q_ASSERT(!m_types.isEmpty());
    const int index = int(std::min_element(m_nextStart.begin(), m_nextStart.end()) - m_nextStart.begin());
    const double start = m_nextStart[index];
    const PlacedEvent event = place(index, start);
    m_nextStart[index] = start + gapAfter(index);
    return event;
}
