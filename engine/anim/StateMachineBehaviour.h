#pragma once

#include <type_traits>

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Animator;

// Game code attached to a controller's state by type name: each animator makes its own
// instance per state that names it. Enter comes when the state starts (for the destination of
// a transition, when the transition starts), Update every evaluation while it plays, Exit when
// it is left (for the source of a transition, when the transition ends). Register each type
// in its .cpp with PENMARROW_REGISTER_STATE_BEHAVIOUR(Game::Type).
class StateMachineBehaviour : public Object {
protected:
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}

private:
    friend class Animator;
};

template <class T>
bool RegisterStateBehaviour(std::string_view name)
{
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>, "not a state machine behaviour");
    return TypeRegistry::Register<T>(name);
}

} // namespace engine

#define PENMARROW_REGISTER_STATE_BEHAVIOUR(T)                                                                        \
    [[maybe_unused]] static const bool PENMARROW_REGISTRY_JOIN(penmarrowRegistered, __COUNTER__) =                   \
        ::engine::RegisterStateBehaviour<T>(#T)
