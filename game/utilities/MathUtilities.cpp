/*
 * Stateless scalar formulas for curves, angles, blur weights and interpolation. The functions
 * share no data, so they can be called in any order. Clamp01 limits the fraction for both Lerp and
 * LerpAngle, and LerpAngle also wraps its difference through Repeat.
 */
#include "game/utilities/MathUtilities.h"

#include <cmath>
#include <limits>

#include "engine/core/MathUtil.h"

namespace Utilities {

namespace {

constexpr float kFourPi = 12.566371f;
constexpr float kRadToDeg = 57.29578f;

} // namespace

float MathUtilities::TableCurve(float v, float a, float b, float c, float d)
{
    const float rise = (engine::Clamp(v, a, b) - a) / (b - a);
    const float fall = (engine::Clamp(v, c, d) - c) / (d - c);
    // As b <= c, one factor is constant while the other ramps.
    return rise * (1.0f - fall);
}

float MathUtilities::Linear(float min, float max, float x)
{
    return engine::Clamp(min + (max - min) * x, min, max);
}

float MathUtilities::PingPong(float min, float max, float x)
{
    // x = 0.25 and x = 0.75 both give 0.5; outside 0 to 1, s is negative and the clamp returns
    // min.
    const float s = x < 0.5f ? 2.0f * x : 2.0f * (1.0f - x);
    return engine::Clamp(min + (max - min) * s, min, max);
}

float MathUtilities::Fract(float v)
{
    // FloorToInt saturates where a plain cast would be undefined.
    return v - static_cast<float>(engine::FloorToInt(v));
}

float MathUtilities::AdjustDecimalPoint(float num, int points)
{
    const float p = static_cast<float>(std::pow(10.0, points));
    // With 2 points, 1.239 becomes 123.9, then 123, then 1.23.
    return std::floor(p * num) / p;
}

float MathUtilities::GetSurfaceArea(float radius)
{
    return (radius * kFourPi) * radius;
}

float MathUtilities::GetAngleByDirection(float horizontal, float vertical)
{
    // atan2 runs counterclockwise from the right, hence the subtraction. A zero vector gives 90.
    return 180.0f - (90.0f + std::atan2(vertical, horizontal) * kRadToDeg);
}

float MathUtilities::GaussCoefficient(float sigma, float x)
{
    return std::exp(-(x * x) / (2.0f * sigma * sigma));
}

std::vector<float> MathUtilities::GetGaussianBlurWeights(float pixelNum, float sigma)
{
    // A pixelNum of 5 gives offsets -2 to 2, but 4 gives -2 to 1, so even kernels are lopsided.
    const float center = std::floor(pixelNum * 0.5f);
    std::vector<float> weights;
    float sum = 0.0f;
    for (int i = 0; static_cast<float>(i) < pixelNum; ++i) {
        const float offset = static_cast<float>(i) - center;
        const float weight = std::exp(-(offset * offset) / (2.0f * (sigma * sigma)));
        weights.push_back(weight);
        sum += weight;
    }
    for (float& weight : weights) {
        // Makes the weights add up to 1.
        weight /= sum;
    }
    return weights;
}

double MathUtilities::ToFiniteOrMax(double v)
{
    // Negative infinity also becomes the positive maximum.
    return std::isfinite(v) ? v : std::numeric_limits<double>::max();
}

double MathUtilities::ToFiniteOrMaxSigned(double v)
{
    // NaN has no usable sign and takes the positive maximum.
    if (std::isnan(v) || v == std::numeric_limits<double>::infinity()) {
        return std::numeric_limits<double>::max();
    }
    if (v == -std::numeric_limits<double>::infinity()) {
        return -std::numeric_limits<double>::max();
    }
    return v;
}

double MathUtilities::Clamp01(double v)
{
    if (v < 0.0) {
        return 0.0;
    }
    // NaN fails both comparisons and passes through.
    return v > 1.0 ? 1.0 : v;
}

double MathUtilities::Lerp(double a, double b, double t)
{
    return a + (b - a) * Clamp01(t);
}

double MathUtilities::LerpUnclamped(double a, double b, double t)
{
    return a + (b - a) * t;
}

double MathUtilities::Repeat(double t, double length)
{
    // floor keeps negative t in range: -30 with length 360 gives 330.
    return t - std::floor(t / length) * length;
}

double MathUtilities::LerpAngle(double aDeg, double bDeg, double t)
{
    // From 350 to 10, the difference -340 wraps to 20. The result is not wrapped, so t = 1 gives
    // 370.
    return aDeg + (Repeat(bDeg - aDeg + 180.0, 360.0) - 180.0) * Clamp01(t);
}

} // namespace Utilities
