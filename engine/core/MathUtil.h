#pragma once

#include <limits>

namespace engine {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi * 2.0f / 360.0f;
inline constexpr float kRad2Deg = 1.0f / kDeg2Rad;
// The smallest normal float; the tolerance floor of Approximately.
inline constexpr float kEpsilon = 1.17549435e-38f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);

float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
// Where value lies between a and b, clamped to 0..1; 0 when a == b.
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
float SmoothStep(float from, float to, float t);
// Critically damped approach to target; currentVelocity carries state between calls.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);

// t wrapped into 0..length (a floored modulo).
float Repeat(float t, float length);
// t bouncing between 0 and length.
float PingPong(float t, float length);

// Shortest signed difference target - current in degrees, in -180..180.
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);

// |a - b| < max(1e-6 * max(|a|, |b|), kEpsilon * 8).
bool Approximately(float a, float b);
// 1 for zero and positive values, -1 for negative ones.
float Sign(float value);

// Round half to even. NaN gives 0; values outside int saturate.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

// A float read as the decimal it was written as (0.02f as 0.02, not
// 0.0199999995529651641845703125), for settings kept in double.
double AsWrittenInDecimal(float number);

} // namespace engine
