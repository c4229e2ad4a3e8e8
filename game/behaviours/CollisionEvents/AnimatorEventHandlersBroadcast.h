#pragma once

#include <string>

#include "engine/anim/AnimatorIKReceiver.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace Game {

// Republishes the IK passes of the animator on its object, and its animation events that call
// "OnAnimationEvent", as events.
class AnimatorEventHandlersBroadcast : public engine::Behaviour, public engine::AnimatorIKReceiver {
public:
    engine::Event<int> OnAnimatorIKHandler;
    engine::Event<const std::string&> OnAnimationEventHandler;

    void OnAnimationEvent(const std::string& text) { OnAnimationEventHandler.Raise(text); }

protected:
    void Awake() override;
    void OnAnimatorIK(int layerIndex) override { OnAnimatorIKHandler.Raise(layerIndex); }
};

} // namespace Game
