#pragma once

#include <vector>

namespace Utilities {

// Scalar formulas. The double operations compute in 64 bits; the float ones in 32 bits,
// each step rounded to float in the order written.
class MathUtilities {
public:
    // A trapezoid for a < b <= c < d: 0 up to a, rising to 1 at b, 1 up to c, 0 from d on.
    static float TableCurve(float v, float a, float b, float c, float d);
    static float Linear(float min, float max, float x);
    // Up from min at x = 0 to max at x = 0.5 and back to min at x = 1.
    static float PingPong(float min, float max, float x);
    // v - floor(v); floor passes through a 32-bit int, so |v| must stay below 2^31.
    static float Fract(float v);
    // num cut down (toward minus infinity) to points decimal places.
    static float AdjustDecimalPoint(float num, int points);
    static float GetSurfaceArea(float radius);
    // Degrees clockwise from straight up: 0 up, 90 right, 180 down, -90 left.
    static float GetAngleByDirection(float horizontal, float vertical);
    static float GaussCoefficient(float sigma, float x);
    // A normalised kernel of the first whole pixel counts below pixelNum, centred on
    // floor(pixelNum / 2).
    static std::vector<float> GetGaussianBlurWeights(float pixelNum, float sigma);

    static double ToFiniteOrMax(double v);
    static double ToFiniteOrMaxSigned(double v);
    static double Clamp01(double v);
    static double Lerp(double a, double b, double t);
    static double LerpUnclamped(double a, double b, double t);
    static double Repeat(double t, double length);
    // Turns from aDeg toward bDeg the short way round; a half turn goes toward smaller angles.
    static double LerpAngle(double aDeg, double bDeg, double t);
};

} // namespace Utilities
