/*
 * Gathers a hook's effect executors into one list and forwards calls to them. Initialize fills the
 * list from templates and placed objects, and until it has run the other calls find nothing to do.
 * Execute, Pause, Resume and both updates then go through EachExecutor in list order.
 */
#include "game/fighters/GimmickHookBase.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Instantiate.h"
#include "engine/core/TypeRegistry.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/behaviours/Sound/ExecutorBehaviour.h"

namespace Game {

// Executors can be destroyed independently of the hook, so each is tested before use. The callback
// must not add to the list, since the loop walks the vector itself. Being defined here, the
// template can be used only in this source file.
template <class F>
void GimmickHookBase::EachExecutor(F&& f) const
{
    for (const engine::Ref<ExecutorBehaviour>& executor : _executorBehaviours) {
        if (executor.IsAlive()) {
            f(*executor);
        }
    }
}

// The hook keeps no upgrade table.
void GimmickHookBase::Initialize(const std::shared_ptr<ReinforcementDataScriptableObject>& /*reinforcement*/)
{
    engine::Transform* physicsRoot = PhysicsRoot::ResolveTransform();
    for (const engine::Ref<ExecutorBehaviour>& prefab : _executorBehaviourPrefabs) {
        if (prefab.IsAlive()) {
            // Each copy sits under the physics root and not under the hook. Every call to
            // Initialize appends, so a second one would make further copies and list the placed
            // executors twice.
            ExecutorBehaviour* executor = engine::Instantiate(*prefab, physicsRoot, true);
            executor->Initialize();
            _executorBehaviours.emplace_back(executor);
        }
    }
    for (const engine::Ref<ExecutorBehaviour>& executor : _executorBehavioursPlaced) {
        if (executor.IsAlive()) {
            executor->Initialize();
            _executorBehaviours.push_back(executor);
        }
    }
}

void GimmickHookBase::Execute()
{
    EachExecutor([](ExecutorBehaviour& executor) { executor.Execute(); });
}

void GimmickHookBase::Pause()
{
    EachExecutor([](ExecutorBehaviour& executor) { executor.Pause(); });
}

void GimmickHookBase::Resume()
{
    EachExecutor([](ExecutorBehaviour& executor) { executor.Resume(); });
}

void GimmickHookBase::ManualUpdate()
{
    EachExecutor([](ExecutorBehaviour& executor) { executor.ManualUpdate(); });
}

void GimmickHookBase::ManualFixedUpdate()
{
    EachExecutor([](ExecutorBehaviour& executor) { executor.ManualFixedUpdate(); });
}

void GimmickHookBase::Fields(engine::FieldVisitor& v)
{
    GimmickBehaviour::Fields(v);
    // _executorBehaviours is not visited because Initialize builds it from these two lists.
    v.Field("_executorBehaviourPrefabs", _executorBehaviourPrefabs);
    v.Field("_executorBehavioursPlaced", _executorBehavioursPlaced);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::GimmickHookBase);
