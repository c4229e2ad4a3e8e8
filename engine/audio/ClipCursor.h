#pragma once

#include "engine/audio/PcmAudio.h"

#include <span>

namespace engine {

// A read position in a clip, in (fractional) clip frames, that renders by linear interpolation.
class ClipCursor {
public:
    double Position() const { return position_; }
    void SetPosition(double frames) { position_ = frames; }

    // Adds the clip from the position on into interleaved stereo `out`, `step` clip frames per
    // output frame, scaled by `gain`. Returns false when a non-looping clip ran out; the rest
    // of `out` is then left as it was.
    bool RenderInto(const PcmAudio& pcm, std::span<float> out, double step, float gain, bool loop);

private:
    bool WrapOrEnd(std::int64_t frames, bool loop);

    double position_ = 0.0;
};

} // namespace engine
