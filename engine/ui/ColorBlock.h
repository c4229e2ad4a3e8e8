#pragma once

#include "engine/core/Color.h"

namespace engine {

class FieldVisitor;

// The tint of a control's target graphic in each of its states, times the multiplier.
struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1.0f};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1.0f};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float colorMultiplier = 1.0f;

    void Fields(FieldVisitor& v);
};

} // namespace engine
