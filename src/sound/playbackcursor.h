// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audiooutput.h"
#include "decodestream.h"
#include "leveldrift.h"

#include <QtGlobal>

#include <atomic>
#include <memory>

// The read position of one run of playback: the sound decoded while it
// plays (DecodeStream). An output pulls frames from it on its own thread,
// never locking or waiting; at the end of the sound it goes on from the
// first frame while loops are left, so the seam is sample-exact. Every
// frame read passes a gain stage: each run ramps up from silence over a few
// milliseconds, a fade ramps it down the same way, and the stream's level
// moves to a new value at the same slope, so no change of level is ever a
// step the sound itself does not make. Reading and fading belong to the
// output; the level and the loops may be set from the player's thread.
class PlaybackCursor : public AudioSource
{
public:
    // How long a ramp from silence to full level (or back) lasts.
    static constexpr int RampMs = 5;
    static qint64 rampFrames(int sampleRate) { return qMax<qint64>(1, qint64(sampleRate) * RampMs / 1000); }

    // loopsLeft: how many more times to go back to the start; negative =
    // forever. A shuffled bed plays its stretches from `shuffledFrom` of
    // its time; it is decoded aheadMs ahead (DecodeStream).
    PlaybackCursor(QByteArray encoded, const PcmFormat &format, qint64 length, qint64 startFrame, int loopsLeft,
                   const BedShuffle &shuffle = {}, qint64 shuffledFrom = 0, int aheadMs = DecodeStream::AheadMs);

    // Copies up to maxFrames frames and returns how many; fewer (even none)
    // while the decoder is behind or once the end is reached. A null
    // destination advances without copying, decoded or not.
    qint64 read(char *destination, qint64 maxFrames) override;
    // True once every frame this run will play has been read.
    bool atEnd() const override;

    // Ramps to silence and ends there. runFrame is the frame of this run,
    // counted from its start, where the ramp begins (what has been read
    // past it is read again); negative: from where reading stands.
    void fadeOut(qint64 runFrame = -1) override;
    // Whether a fade to silence has begun (the output's thread).
    bool isFadingOut() const { return m_fadingOut; }
    // Reading goes on from that frame of this run, decoded again from
    // there; nothing else changes.
    void rewindTo(qint64 runFrame) override;
    // Frames decoded ahead of reading, ready to read (none for a moment
    // after going back).
    qint64 ready() const { return m_stream.ready(); }
    // The ramp up from silence at the start lasts this long instead (a
    // voice that joins others fades in); 0: none, the sound's own attack.
    void rampUpOver(int ms);
    // The stream's level, 0..1; it moves there at the ramp's slope.
    void setLevel(double level);
    // Where the level starts, with no ramp (a run that takes over from another).
    void startAtLevel(double level);

    // Places the sound: pan -1 (left) .. 1 (right) at equal power, and a
    // low-pass at that frequency (0: none) that makes a far sound duller.
    // Set before an output starts reading.
    void shape(double pan, double lowpassHz);
    // A bed's slow wander of level, on top of everything else; `atFrame` is
    // where in the sound's own time (loops included) this run starts, so a
    // run after a pause takes the wander up where it was. Set before an
    // output starts reading.
    void drift(const LevelDrift &drift, qint64 atFrame);

    void setLoopsLeft(int loopsLeft);
    // How often this run went back to the start.
    int wraps() const;
    int bytesPerFrame() const override { return m_format.bytesPerFrame(); }
    int sampleRate() const override { return m_format.sampleRate(); }
    PcmFormat format() const { return m_format; }

private:
    void applyGain(char *destination, qint64 frames);
    void readAgainFrom(qint64 runFrame);
    qint64 framesLeftInFade() const;

    const PcmFormat m_format;
    DecodeStream m_stream;
    bool m_ended = false;
    const double m_step;    // the change of a gain per frame
    double m_upStep;        // the same while ramping up from silence
    double m_ramp = 0.0;    // every run starts silent
    double m_rampTarget = 1.0;
    double m_level = 1.0;
    std::atomic<double> m_levelTarget{1.0};
    // The last change of level the reading met: where, and the level it
    // ramped from, so reading again from before it ramps again.
    double m_seenTarget = 1.0;
    qint64 m_changeMetAt = -1;
    double m_levelBeforeChange = 1.0;
    bool m_fadingOut = false;
    bool m_shaped = false;  // pan or low-pass set: every sample is touched
    static constexpr qint64 DriftKnot = 1024;
    LevelDrift m_drift;
    qint64 m_driftFrom = 0;
    double m_toLeft = 1.0;
    double m_toRight = 1.0;
    double m_lowpass = 1.0; // the one-pole filter's coefficient; 1 passes all
    double m_held[2] = {0.0, 0.0};
};
