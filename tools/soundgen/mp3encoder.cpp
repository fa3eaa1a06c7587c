// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3encoder.h"

#include "loop.h"

#include <lame.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

// Context fed on each side of the loop; the tag's 12-bit delay and padding
// fields (at most 4095 each) must still hold it plus the encoder's own.
constexpr std::size_t kContext = 2048;

// CRC-16 (polynomial 0x8005, reflected) as the LAME tag uses it.
std::uint16_t crc16(const unsigned char *data, std::size_t size)
{
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? std::uint16_t((crc >> 1) ^ 0xA001) : std::uint16_t(crc >> 1);
    }
    return crc;
}

// Adds `extraDelay` and `extraPadding` samples to the delay and padding that
// the LAME tag in `frame` records, and reseals the tag's checksum.
void widenGaplessInfo(std::vector<unsigned char> &frame, std::size_t extraDelay, std::size_t extraPadding)
{
    // Info/Xing header after the 4-byte frame header and 32 bytes of MPEG-1
    // stereo side information.
    const std::size_t info = 36;
    if (frame.size() < info + 8 || (std::memcmp(&frame[info], "Info", 4) != 0 && std::memcmp(&frame[info], "Xing", 4) != 0))
        throw std::runtime_error("no Info header in the first frame");
    const unsigned flags = (unsigned(frame[info + 4]) << 24) | (unsigned(frame[info + 5]) << 16)
                           | (unsigned(frame[info + 6]) << 8) | unsigned(frame[info + 7]);
    std::size_t lame = info + 8;
    lame += (flags & 1) ? 4 : 0;   // frame count
    lame += (flags & 2) ? 4 : 0;   // byte count
    lame += (flags & 4) ? 100 : 0; // seek table
    lame += (flags & 8) ? 4 : 0;   // quality
    const std::size_t gapless = lame + 21;
    const std::size_t crcAt = lame + 34;
    if (frame.size() < crcAt + 2 || std::memcmp(&frame[lame], "LAME", 4) != 0)
        throw std::runtime_error("no LAME tag in the first frame");
    if (crc16(frame.data(), crcAt) != ((unsigned(frame[crcAt]) << 8) | frame[crcAt + 1]))
        throw std::runtime_error("LAME tag checksum does not match before editing");

    const std::size_t delay = (std::size_t(frame[gapless]) << 4) | (frame[gapless + 1] >> 4);
    const std::size_t padding = (std::size_t(frame[gapless + 1] & 0x0f) << 8) | frame[gapless + 2];
    const std::size_t newDelay = delay + extraDelay;
    const std::size_t newPadding = padding + extraPadding;
    if (newDelay > 4095 || newPadding > 4095)
        throw std::runtime_error("gapless context too long for the LAME tag");
    frame[gapless] = static_cast<unsigned char>(newDelay >> 4);
    frame[gapless + 1] = static_cast<unsigned char>(((newDelay & 0x0f) << 4) | (newPadding >> 8));
    frame[gapless + 2] = static_cast<unsigned char>(newPadding & 0xff);
    const std::uint16_t crc = crc16(frame.data(), crcAt);
    frame[crcAt] = static_cast<unsigned char>(crc >> 8);
    frame[crcAt + 1] = static_cast<unsigned char>(crc & 0xff);
}

} // namespace

std::vector<unsigned char> encodeMp3(const Loop &loop, int kbps)
{
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags *)> lame(lame_init(), lame_close);
    if (!lame)
        throw std::runtime_error("lame_init failed");
    lame_set_in_samplerate(lame.get(), loop.rate());
    lame_set_out_samplerate(lame.get(), loop.rate());
    lame_set_num_channels(lame.get(), 2);
    lame_set_mode(lame.get(), JOINT_STEREO);
    lame_set_brate(lame.get(), kbps);
    lame_set_quality(lame.get(), 2);
    lame_set_bWriteVbrTag(lame.get(), 1);
    lame_set_write_id3tag_automatic(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0)
        throw std::runtime_error("lame_init_params failed");

    const std::size_t frames = loop.frames();
    if (frames < kContext)
        throw std::runtime_error("loop shorter than its coding context");
    std::vector<unsigned char> out;
    std::vector<unsigned char> buffer(8192 * 5 / 4 + 7200);
    auto feed = [&](std::size_t from, std::size_t count) {
        for (std::size_t done = 0; done < count;) {
            const int n = int(std::min<std::size_t>(8192, count - done));
            const int bytes = lame_encode_buffer_ieee_float(lame.get(), loop.left().data() + from + done,
                                                            loop.right().data() + from + done, n, buffer.data(),
                                                            int(buffer.size()));
            if (bytes < 0)
                throw std::runtime_error("lame_encode_buffer_ieee_float failed");
            out.insert(out.end(), buffer.begin(), buffer.begin() + bytes);
            done += std::size_t(n);
        }
    };
    feed(frames - kContext, kContext); // what precedes the start when looping
    feed(0, frames);
    feed(0, kContext); // what follows the end when looping
    const int tail = lame_encode_flush(lame.get(), buffer.data(), int(buffer.size()));
    if (tail < 0)
        throw std::runtime_error("lame_encode_flush failed");
    out.insert(out.end(), buffer.begin(), buffer.begin() + tail);

    // The first frame was left empty for the info tag; fill it now that the
    // totals (frames, delay, padding) are known.
    std::vector<unsigned char> tag(4096);
    const std::size_t tagBytes = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
    if (tagBytes == 0 || tagBytes > tag.size() || tagBytes > out.size())
        throw std::runtime_error("no LAME info tag");
    tag.resize(tagBytes);
    widenGaplessInfo(tag, kContext, kContext);
    std::copy(tag.begin(), tag.end(), out.begin());
    return out;
}
