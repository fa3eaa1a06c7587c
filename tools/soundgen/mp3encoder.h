#pragma once

#include <string>
#include <vector>

class Loop;

// Encodes a loop as a 44.1 kHz stereo MP3 with a LAME info tag at the front,
// which records the encoder delay and padding so a gapless decoder returns
// exactly the loop's frames. Throws std::runtime_error on encoder failure.
std::vector<unsigned char> encodeMp3(const Loop &loop, int kbps);
