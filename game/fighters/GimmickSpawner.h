#pragma once

#include <memory>
#include <queue>

#include "engine/core/Ref.h"
#include "game/fighters/GimmickBehaviour.h"
#include "game/utilities/Timer.h"

namespace engine {
class Transform;
}

namespace Game {

class GimmickBase;

// Adds a copy of its gimmick template once per interval of fight time, placed where the
// spawner stands under the manager; the manager adopts the copies in the same physics step.
class GimmickSpawner : public GimmickBehaviour {
public:
    // Called by the manager instead of the part's Initialize.
    void Initialize(engine::Transform* spawnParent, const std::shared_ptr<ReinforcementDataScriptableObject>& reinforcement);
    void StartFight() override;
    void StopFight() override { StopSpawnTimer(); }
    void ManualFixedUpdate() override;

    void StartSpawnTimer();
    void StopSpawnTimer() { _spawnTimer.reset(); }
    void Spawn();

    std::queue<engine::Ref<GimmickBase>>& SpawnedGimmicks() { return _spawnedGimmicks; }

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<GimmickBase> _gimmickPrefab;
    bool _autoSpwnEnabled = false;
    float _spawnInterval = 4.0f;

    std::queue<engine::Ref<GimmickBase>> _spawnedGimmicks;
    std::unique_ptr<Utilities::Timer> _spawnTimer;
    engine::Ref<engine::Transform> _spawnParent;
};

} // namespace Game
