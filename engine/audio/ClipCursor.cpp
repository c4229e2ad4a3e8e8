/*
 * Resamples a clip into stereo output by moving a fractional read position and blending the two
 * frames around it. WrapOrEnd runs before the first read and after each step, so the position is
 * below the frame count whenever a sample is fetched.
 */
#include "engine/audio/ClipCursor.h"

#include <cmath>

namespace engine {

namespace {

float Sample(const PcmAudio& pcm, std::int64_t frame, int channel)
{
    // Mono feeds its single channel to both sides.
    const int source = pcm.channels == 2 ? channel : 0;
    return static_cast<float>(pcm.samples[static_cast<std::size_t>(frame * pcm.channels + source)]) / 32768.0f;
}

} // namespace

bool ClipCursor::RenderInto(const PcmAudio& pcm, std::span<float> out, double step, float gain, bool loop)
{
    const std::int64_t frames = pcm.Frames();
    if (!WrapOrEnd(frames, loop)) {
        return false;
    }
    for (std::size_t at = 0; at + 1 < out.size(); at += 2) {
        const auto frame = static_cast<std::int64_t>(position_);
        const auto fraction = static_cast<float>(position_ - static_cast<double>(frame));
        // On the last frame a loop blends toward frame 0, which keeps the seam smooth, while a
        // clip played once holds its last value.
        const std::int64_t next = frame + 1 < frames ? frame + 1 : (loop ? 0 : frame);
        for (int channel = 0; channel < 2; ++channel) {
            const float from = Sample(pcm, frame, channel);
            const float to = Sample(pcm, next, channel);
            out[at + channel] += gain * (from + (to - from) * fraction);
        }
        position_ += step;
        if (!WrapOrEnd(frames, loop)) {
            return false;
        }
    }
    return true;
}

bool ClipCursor::WrapOrEnd(std::int64_t frames, bool loop)
{
    if (frames == 0) {
        return false;
    }
    if (position_ < static_cast<double>(frames)) {
        return true;
    }
    if (!loop) {
        return false;
    }
    // Keeps the fraction and copes with steps longer than the clip: position 10.5 in 4 frames
    // becomes 2.5.
    position_ = std::fmod(position_, static_cast<double>(frames));
    return true;
}

} // namespace engine
