#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorStateTransition.h"
#include "engine/core/Ref.h"

namespace engine {

class FieldVisitor;

// A state of a layer: a clip played at a speed, looping when the state or the clip says so;
// its transitions, tried in order; and the registered state-behaviour types that each
// animator instantiates for it. A state without a clip lasts one second. The cycle offset
// shifts where in the clip it samples, as a fraction of the clip's length; a float parameter
// named by cycleOffsetParameter gives it instead when the controller has one so called.
struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1.0f;
    bool loop = false;
    float cycleOffset = 0.0f;
    std::string cycleOffsetParameter;
    std::vector<AnimatorStateTransition> transitions;
    std::vector<std::string> behaviours;

    void Fields(FieldVisitor& v);
    // Throws ContentError for a behaviour name that is no registered state-behaviour type.
    void AfterFieldsRead() const;
};

} // namespace engine
