#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace toneanalysis {

// Where the signal rises above a tenth of full scale: [first, last] sample indices.
struct ToneSpan {
    std::size_t first = 0;
    std::size_t last = 0;
};

inline ToneSpan FindTone(const std::vector<float>& signal)
{
    ToneSpan span;
    bool found = false;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        if (std::fabs(signal[i]) > 0.1f) {
            span.first = found ? span.first : i;
            span.last = i;
            found = true;
        }
    }
    return span;
}

// From rising zero crossings (interpolated between samples) inside the tone, so silence around it
// and the count's granularity do not bias the estimate.
inline double EstimateFrequency(const std::vector<float>& signal, double sampleRate)
{
    const ToneSpan tone = FindTone(signal);
    std::vector<double> crossings;
    for (std::size_t i = tone.first + 1; i <= tone.last; ++i) {
        if (signal[i - 1] < 0.0f && signal[i] >= 0.0f) {
            crossings.push_back(static_cast<double>(i - 1) + signal[i - 1] / (signal[i - 1] - signal[i]));
        }
    }
    if (crossings.size() < 2) {
        return 0.0;
    }
    return static_cast<double>(crossings.size() - 1) * sampleRate / (crossings.back() - crossings.front());
}

inline std::vector<float> Channel(const std::vector<float>& interleaved, int channels, int channel)
{
    std::vector<float> out;
    for (std::size_t i = static_cast<std::size_t>(channel); i < interleaved.size(); i += static_cast<std::size_t>(channels)) {
        out.push_back(interleaved[i]);
    }
    return out;
}

} // namespace toneanalysis
