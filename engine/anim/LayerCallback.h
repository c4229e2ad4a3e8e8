#pragma once

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimatorStateInfo.h"

namespace engine {

// A call into game code that a layer's evaluation has made due: a state callback of the
// state's behaviours, or an animation event of its clip.
struct LayerCallback {
    enum class Kind { StateEnter, StateUpdate, StateExit, Event };

    Kind kind = Kind::StateUpdate;
    // The state's index in its layer.
    int state = -1;
    AnimatorStateInfo info;
    AnimationEvent event;
};

} // namespace engine
