#pragma once

namespace engine {

// A face's vertical measures at one pixel size: ascent above the baseline, descent below it
// (negative), and the gap between lines.
struct FontMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;

    float LineHeight() const { return ascent - descent + lineGap; }
};

} // namespace engine
