#pragma once

#include <QtGlobal>

#include <memory>
#include <mutex>

class DecodedAudio;

// The read position of one run of playback in a decoded sound. An output
// pulls frames from it (on the output's own thread, if it has one); at the
// end of the sound it wraps to the first frame while loops are left, so the
// seam is sample-exact.
class PlaybackCursor
{
public:
    // loopsLeft: how many more times to go back to the start; negative = forever.
    PlaybackCursor(std::shared_ptr<const DecodedAudio> audio, qint64 startFrame, int loopsLeft);

    // Copies up to maxFrames frames and returns how many; fewer (even none)
    // while the decoder is behind or once the end is reached. A null
    // destination advances without copying.
    qint64 read(char *destination, qint64 maxFrames);
    // True once every frame this run will play has been read.
    bool atEnd() const;

    void setLoopsLeft(int loopsLeft);
    // How often this run went back to the start.
    int wraps() const;
    int bytesPerFrame() const;
    int sampleRate() const;

private:
    std::shared_ptr<const DecodedAudio> m_audio;
    mutable std::mutex m_mutex;
    qint64 m_frame;
    int m_loopsLeft;
    int m_wraps = 0;
    bool m_ended = false;
};
