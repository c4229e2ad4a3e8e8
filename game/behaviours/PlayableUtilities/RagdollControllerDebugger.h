#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace PlayableUtilities {

class RagdollController;

// Two buttons that switch a ragdoll to physics and back.
class RagdollControllerDebugger : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void SetRagdoll(bool enabled);

    engine::Ref<RagdollController> _ragdollController;
    engine::Ref<engine::Button> _enabledRagdollButton;
    engine::Ref<engine::Button> _disabledRagdollButton;
};

} // namespace PlayableUtilities
