#pragma once

#include <functional>

#include "engine/core/MathUtil.h"

namespace engine {

// What a routine waits for at a `co_await`; made by the functions below.
struct Wait {
    enum class Kind { NextFrame, ScaledSeconds, RealSeconds, Until, While, PhysicsStep, EndOfFrame };

    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> condition;
};

// The routine goes on in the next frame.
inline Wait NextFrame() { return {Wait::Kind::NextFrame, 0.0, {}}; }
// In the first later frame at which this many seconds of the scaled frame clock have passed,
// the seconds taken as the decimal they were written as (0.2f waits 0.2 s, four 0.05 s frames).
inline Wait WaitForSeconds(float seconds) { return {Wait::Kind::ScaledSeconds, AsWrittenInDecimal(seconds), {}}; }
// The same on real time since start, so the time scale does not stop it.
inline Wait WaitForSecondsRealtime(float seconds)
{
    return {Wait::Kind::RealSeconds, AsWrittenInDecimal(seconds), {}};
}
// At once when the condition already holds; otherwise it is checked once a frame.
inline Wait WaitUntil(std::function<bool()> condition) { return {Wait::Kind::Until, 0.0, std::move(condition)}; }
inline Wait WaitWhile(std::function<bool()> condition) { return {Wait::Kind::While, 0.0, std::move(condition)}; }
// After the per-physics-step callbacks (and the simulation) of the next physics step.
inline Wait WaitForFixedUpdate() { return {Wait::Kind::PhysicsStep, 0.0, {}}; }
// Just before this frame's end-of-frame destruction.
inline Wait WaitForEndOfFrame() { return {Wait::Kind::EndOfFrame, 0.0, {}}; }

} // namespace engine
