#pragma once

#include "engine/core/Vector2.h"

namespace Game {

// One pointer seen by the input controller's raycast, stamped with the frame it was seen in.
class PointerInfo {
public:
    float Id = 0.0f;
    float Frame = 0.0f;
    engine::Vector2 Position;

    PointerInfo(float id, float frame, const engine::Vector2& position) : Id(id), Frame(frame), Position(position) {}

    PointerInfo Clone() const { return PointerInfo(Id, Frame, Position); }
};

} // namespace Game
