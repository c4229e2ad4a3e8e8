/*
 * Turns the animator's state exit into an event; the arguments are not passed on, so subscribers
 * learn only that the state was left.
 */
#include "game/fighters/StateMachineBehaviourDamageAnimation.h"

namespace Game {

void StateMachineBehaviourDamageAnimation::OnStateExit(engine::Animator& /*animator*/,
                                                       const engine::AnimatorStateInfo& /*stateInfo*/,
                                                       int /*layerIndex*/)
{
    OnEndedAnimation.Raise();
}

} // namespace Game

PENMARROW_REGISTER_STATE_BEHAVIOUR(Game::StateMachineBehaviourDamageAnimation);
