#pragma once

#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorLayerPlayer.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/AnimatorPose.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

// What an animator builds from its controller: its own parameter values, a state machine per
// layer (a copy of the controller's, so freeing the controller leaves it intact) and the pose
// they drive below `root`.
struct AnimatorRuntime {
    AnimatorRuntime(const AnimatorController& source, Transform& root);

    Ref<const AnimatorController> controller;
    AnimatorParameters parameters;
    std::vector<AnimatorLayerPlayer> layers;
    AnimatorPose pose;
};

} // namespace engine
