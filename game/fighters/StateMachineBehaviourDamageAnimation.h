#pragma once

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Event.h"

namespace Game {

// Reports when the animator leaves the state that carries it.
class StateMachineBehaviourDamageAnimation : public engine::StateMachineBehaviour {
public:
    engine::Event<> OnEndedAnimation;

protected:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace Game
