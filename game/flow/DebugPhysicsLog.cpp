/*
 * Equips a whole hierarchy with trigger logging on request, by walking its rigid bodies and adding
 * the logger to the object of each one.
 */
#include "game/flow/DebugPhysicsLog.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/DebugPhysics.h"

PENMARROW_REGISTER_COMPONENT(Game::DebugPhysicsLog);

namespace Game {

void DebugPhysicsLog::AddDebugger()
{
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true)) {
        body->GetGameObject()->AddComponent<DebugPhysics>();
    }
}

} // namespace Game
