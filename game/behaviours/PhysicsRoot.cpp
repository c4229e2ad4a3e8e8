/*
 * Looks the root up anew on each call and caches nothing, so callers get the newly registered root
 * after a level change.
 */
#include "game/behaviours/PhysicsRoot.h"

#include "engine/core/TypeRegistry.h"
#include "game/utilities/ServiceLocator.h"

namespace Game {

engine::Transform* PhysicsRoot::ResolveTransform()
{
    const engine::Ref<Utilities::ServiceLocator> locator = Utilities::ServiceLocator::Instance();
    if (!locator.IsAlive()) {
        return nullptr;
    }
    const engine::Ref<PhysicsRoot> root = locator->Resolve<PhysicsRoot>();
    return root.IsAlive() ? root->GetTransform() : nullptr;
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::PhysicsRoot);
