#include "mp3encoder.h"

#include "loop.h"

#include <lame.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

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

    std::vector<unsigned char> out;
    const int chunk = 8192;
    std::vector<unsigned char> buffer(std::size_t(1.25 * chunk + 7200));
    const std::size_t frames = loop.frames();
    for (std::size_t at = 0; at < frames; at += chunk) {
        const int n = int(std::min<std::size_t>(chunk, frames - at));
        const int bytes = lame_encode_buffer_ieee_float(lame.get(), loop.left().data() + at, loop.right().data() + at,
                                                        n, buffer.data(), int(buffer.size()));
        if (bytes < 0)
            throw std::runtime_error("lame_encode_buffer_ieee_float failed");
        out.insert(out.end(), buffer.begin(), buffer.begin() + bytes);
    }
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
    std::copy(tag.begin(), tag.begin() + long(tagBytes), out.begin());
    return out;
}
