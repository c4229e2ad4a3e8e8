#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/behaviours/ParticleController.h"
#include "game/utilities/GameObjectPool.h"

namespace engine {
class Transform;
}

namespace Game {

// A round-robin pool of copies of one effect template; Initialize before picking.
class ParticlePool : public engine::Behaviour {
public:
    void Initialize();
    void AddSpawnObjects(int num);
    // The next copy in turn; unset before Initialize.
    engine::Ref<Utilities::ParticleController> PickObject();

    void Fields(engine::FieldVisitor& v) override;

private:
    int _poolNum = 5;
    engine::Ref<Utilities::ParticleController> _particleControllerPrefab;
    engine::Ref<engine::Transform> _poolParent;
    std::unique_ptr<Utilities::GameObjectPool<Utilities::ParticleController>> _pool;
};

} // namespace Game
