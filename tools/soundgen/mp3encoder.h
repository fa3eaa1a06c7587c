// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

class Loop;

// Encodes a loop as a 44.1 kHz stereo MP3 with a LAME info tag at the front,
// which records the encoder delay and padding so a gapless decoder returns
// exactly the loop's frames.
//
// The encoder is fed the loop's tail before its start and its start again
// after its end, and the tag's delay and padding are widened to cover them:
// the decoder trims them away, but the coded frames at either edge were made
// with the audio that really surrounds them when the loop repeats, instead of
// silence, so the wrap decodes as cleanly as any other point.
// Throws std::runtime_error on encoder failure.
std::vector<unsigned char> encodeMp3(const Loop &loop, int kbps);
