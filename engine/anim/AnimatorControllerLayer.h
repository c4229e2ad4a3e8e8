#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorState.h"

namespace engine {

class FieldVisitor;

// A layer of a controller: its states, the one it starts in (the first when unnamed), the
// weight it overrides the layers below with, and whether the animator runs an IK pass for it.
struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    bool ikPass = false;
    std::string defaultState;
    std::vector<AnimatorState> states;

    // The state called `stateName`, or -1.
    int StateIndex(std::string_view stateName) const;

    void Fields(FieldVisitor& v);
    // Throws ContentError when the default state or a transition's destination names no state
    // of the layer.
    void AfterFieldsRead() const;
};

} // namespace engine
