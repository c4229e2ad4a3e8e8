#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/utilities/LoggerProxy.h"

namespace Utilities {

// The preparation both generations of the ragdoll blender share, over either controller type.
struct RagdollBlendSetup {
    // With all three controllers set: collects each and switches the visible and the target
    // ragdoll to physics and the animated one to its animator. False, and nothing done, when
    // one is missing.
    template <class Controller, class Collect>
    static bool Prepare(std::string_view owner, const engine::Ref<Controller>& visible,
                        const engine::Ref<Controller>& ragdoll, const engine::Ref<Controller>& animated,
                        const Collect& collect)
    {
        const char* missing = !visible.IsAlive()   ? "_visibleMeshRagdollController"
                              : !ragdoll.IsAlive() ? "_targetRagdollController"
                              : !animated.IsAlive() ? "_targetAnimatorRagdollController"
                                                    : nullptr;
        if (missing != nullptr) {
            LoggerProxy::LogError("[RagdollAnimationBlender.Init] " + std::string(owner) + ": " + missing +
                                  " is not set");
            return false;
        }
        collect(*visible);
        visible->EnabledRagdoll(true);
        collect(*ragdoll);
        ragdoll->EnabledRagdoll(true);
        collect(*animated);
        animated->EnabledRagdoll(false);
        return true;
    }

    // Its bodies kinematic and their colliders triggers: it neither simulates nor collides.
    template <class Controller>
    static void MakeStill(const Controller& controller)
    {
        controller.EachExec([](engine::Rigidbody* body, engine::Collider* collider) {
            body->SetIsKinematic(true);
            if (collider != nullptr) {
                collider->SetIsTrigger(true);
            }
        });
    }
};

} // namespace Utilities
