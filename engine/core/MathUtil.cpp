/*
 * Scalar float helpers for interpolation, smoothing, wrapping, angles in degrees and rounding to
 * int. The functions build on one another: clamped interpolation limits its parameter through
 * Clamp01, the angle functions take the shortest way round from DeltaAngle, which wraps with
 * Repeat, and the three rounding functions share one saturating conversion. Nothing is stored here
 * between calls; the velocity SmoothDamp needs belongs to the caller, who must pass the same
 * variable back each step.
 */
#include "engine/core/MathUtil.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine {

namespace {

// A float to int conversion without undefined behaviour for out-of-range input.
int SaturatingToInt(float integral)
{
    // NaN compares false with both bounds below, so without this test it would reach the cast,
    // which is undefined for it.
    if (std::isnan(integral))
        return 0;
    if (integral <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    // The largest int has no exact float and rounds up to 2147483648, one past the range, so
    // equality must saturate too.
    if (integral >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(integral);
}

} // namespace

float Clamp(float value, float min, float max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

int Clamp(int value, int min, int max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

float Clamp01(float value)
{
    return Clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value)
{
    // Equal ends would divide by zero. Reversed ends need no special case: a = 10, b = 0, value =
    // 2.5 gives -7.5 / -10 = 0.75.
    if (a == b)
        return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta)
{
    // Landing on target exactly avoids stepping past it. A negative maxDelta never passes this
    // test and moves current away from target.
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

float SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    // The cubic 3t^2 - 2t^3 has zero slope at both ends; t = 0.25 becomes 0.1875 - 0.03125 =
    // 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime)
{
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = smoothTime > 0.0001f ? smoothTime : 0.0001f;
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A rational approximation of exp(-x); for x = 1 it gives about 0.3683 against 0.3679.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limiting the distance that drives the step caps the speed; the overshoot test further down
    // still uses the real target.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float limitedTarget = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    const float output = limitedTarget + (change + temp) * decay;
    // Never overshoot: once past the target, settle on it at rest.
    if ((target - current > 0.0f) == (output > target)) {
        currentVelocity = 0.0f;
        return target;
    }
    return output;
}

float Repeat(float t, float length)
{
    // Floor, unlike truncation, wraps negatives upwards: -30 with length 360 gives -30 + 360 =
    // 330. The clamp absorbs rounding that would land just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length)
{
    // One full bounce is two lengths. For length 3, t = 4 stays 4 after wrapping and folds back to
    // 3 - 1 = 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target)
{
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20. Exactly half a turn stays
    // +180.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t)
{
    // The result is not wrapped: from 350 to 10 with t = 1 it is 370.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta)
{
    const float delta = DeltaAngle(current, target);
    // Within reach, target is returned as given. Otherwise the step is taken from current and not
    // wrapped: 350 towards 10 by 5 heads for 370 and gives 355.
    if (-maxDelta < delta && delta < maxDelta)
        return target;
    return MoveTowards(current, current + delta, maxDelta);
}

bool Approximately(float a, float b)
{
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    // The absolute floor lets two zeros pass the strict comparison, since their relative tolerance
    // is 0.
    return std::fabs(b - a) < std::fmax(1e-6f * scale, kEpsilon * 8.0f);
}

float Sign(float value)
{
    return value >= 0.0f ? 1.0f : -1.0f;
}

int RoundToInt(float value)
{
    // nearbyint follows the default rounding mode, round half to even.
    return SaturatingToInt(std::nearbyint(value));
}

int FloorToInt(float value)
{
    return SaturatingToInt(std::floor(value));
}

int CeilToInt(float value)
{
    return SaturatingToInt(std::ceil(value));
}

double AsWrittenInDecimal(float number)
{
    char text[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float;
    // parsing that text as double gives the decimal value. If writing fails, the plainly widened
    // number is returned.
    const auto written = std::to_chars(text, text + sizeof text, number);
    double value = number;
    if (written.ec == std::errc()) {
        std::from_chars(text, written.ptr, value);
    }
    return value;
}

} // namespace engine
