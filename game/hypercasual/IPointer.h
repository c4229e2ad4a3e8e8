/*
 * Declares a pure interface for reading one pointer's positions, deltas, press state and id.
 * ResetDownPointer is the only operation that isn't const, so code given a const reference can
 * read the pointer but not reset it.
 */
#pragma once

#include "engine/core/Vector2.h"
#include "engine/time/DateTime.h"

namespace Vornik {

// One tracked pointer: positions in pixels and normalized by the screen's shorter side.
class IPointer {
public:
    virtual ~IPointer() = default;

    virtual engine::Vector2 ScreenPosition() const = 0;
    // Can exceed 1 along the longer side: on a 1080 x 1920 screen, y = 1920 gives about 1.78.
    virtual engine::Vector2 NormalizedScreenPosition() const = 0;
    virtual engine::Vector2 PrevScreenPosition() const = 0;
    virtual engine::Vector2 PrevNormalizedScreenPosition() const = 0;
    virtual engine::Vector2 DownScreenPosition() const = 0;
    virtual engine::Vector2 DownNormalizedScreenPosition() const = 0;
    virtual engine::Vector2 ScreenPositionDelta() const = 0;
    virtual engine::Vector2 NormalizedScreenPositionDelta() const = 0;
    virtual engine::Vector2 DownScreenPositionDelta() const = 0;
    virtual engine::Vector2 DownNormalizedScreenPositionDelta() const = 0;
    virtual bool Down() const = 0;
    virtual int Id() const = 0;
    virtual engine::DateTime DownTime() const = 0;
    virtual void ResetDownPointer() = 0;
};

} // namespace Vornik
