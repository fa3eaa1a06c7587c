// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Random values drawn from a number alone (a seed mixed with a count), so
// a long sequence needs nothing remembered and any part of it can be
// worked out again the same.
namespace seeded {

// A well-mixed 64-bit value.
inline quint64 mix(quint64 value)
{
    value += 0x9e3779b97f4a7c15ull;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

// 0 .. 1 (1 excluded).
inline double unit(quint64 value)
{
    return double(mix(value) >> 11) * (1.0 / 9007199254740992.0);
}

} // namespace seeded
