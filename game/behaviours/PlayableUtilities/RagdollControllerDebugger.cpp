/*
 * Wires two buttons to a ragdoll controller on waking: one click passes true, the other false, and
 * both go through SetRagdoll. The references are optional, so either button can be left unset.
 */
#include "game/behaviours/PlayableUtilities/RagdollControllerDebugger.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/behaviours/PlayableUtilities/RagdollController.h"

namespace PlayableUtilities {

void RagdollControllerDebugger::Awake()
{
    if (engine::Button* button = _enabledRagdollButton.Get()) {
        button->onClick.Subscribe(this, [this] { SetRagdoll(true); });
    }
    if (engine::Button* button = _disabledRagdollButton.Get()) {
        button->onClick.Subscribe(this, [this] { SetRagdoll(false); });
    }
}

void RagdollControllerDebugger::SetRagdoll(bool enabled)
{
    // Looked up at the click rather than in Awake, so the reference may be filled later; while it
    // is empty, a click does nothing.
    if (RagdollController* controller = _ragdollController.Get()) {
        controller->EnabledRagdoll(enabled);
    }
}

void RagdollControllerDebugger::Fields(engine::FieldVisitor& v)
{
    v.Field("_ragdollController", _ragdollController);
    v.Field("_enabledRagdollButton", _enabledRagdollButton);
    v.Field("_disabledRagdollButton", _disabledRagdollButton);
}

} // namespace PlayableUtilities

PENMARROW_REGISTER_COMPONENT(PlayableUtilities::RagdollControllerDebugger);
