/*
 * Waking registers a lambda under the name "OnAnimationEvent"; each such animation event then
 * reaches subscribers as its string parameter alone, without its other values.
 */
#include "game/behaviours/CollisionEvents/AnimatorEventHandlersBroadcast.h"

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void AnimatorEventHandlersBroadcast::Awake()
{
    // The handler goes with this component.
    engine::Animator::AddEventHandler(this, "OnAnimationEvent", [this](const engine::AnimationEvent& animationEvent) {
        OnAnimationEvent(animationEvent.stringParameter);
    });
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::AnimatorEventHandlersBroadcast);
