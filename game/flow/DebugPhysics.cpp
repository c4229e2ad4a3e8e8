/*
 * Reports trigger contacts as log lines that give both objects and their layers, so a contact
 * between unexpected layers can be read straight from the log.
 */
#include "game/flow/DebugPhysics.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

PENMARROW_REGISTER_COMPONENT(Game::DebugPhysics);

namespace Game {

void DebugPhysics::OnTriggerStay(engine::Collider* other)
{
    const engine::GameObject* self = GetGameObject();
    const engine::GameObject* otherObject = other->GetGameObject();
    // Layers are turned into their names for reading; other must not be null.
    engine::Log::Message("hogehoge - self: " + self->Name() + ", other: " + otherObject->Name() +
                         ", self layer: " + engine::LayerNames::LayerToName(self->Layer()) +
                         ", other layer: " + engine::LayerNames::LayerToName(otherObject->Layer()));
}

} // namespace Game
