/*
 * Clones a gimmick prefab on a repeating timer. StartFight arms the timer, each fixed step
 * advances it, and an expiry spawns one copy and arms a fresh timer, until StopFight drops it.
 * Initialize supplies the parent the copies are created under, and the copies wait in a queue for
 * the caller to collect.
 */
#include "game/fighters/GimmickSpawner.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/fighters/GimmickBase.h"

namespace Game {

void GimmickSpawner::Initialize(engine::Transform* spawnParent,
                                const std::shared_ptr<ReinforcementDataScriptableObject>& reinforcement)
{
    GimmickBehaviour::Initialize(reinforcement);
    _spawnParent = spawnParent;
}

void GimmickSpawner::StartFight()
{
    if (!_autoSpwnEnabled) {
        return;
    }
    if (!_gimmickPrefab.IsAlive()) {
        engine::Log::Error("[GimmickSpawner.StartFight] " + Name() + ": _gimmickPrefab is not set");
        return;
    }
    StartSpawnTimer();
}

void GimmickSpawner::StartSpawnTimer()
{
    _spawnTimer = std::make_unique<Utilities::Timer>(_spawnInterval);
    _spawnTimer->SetAccMode(true);
    _spawnTimer->Start();
}

void GimmickSpawner::ManualFixedUpdate()
{
    // No timer means spawning is off, so a spawner that was not started or has been stopped does
    // nothing here.
    if (_spawnTimer != nullptr && _spawnTimer->ManualFixedUpdate()) {
        Spawn();
        StartSpawnTimer();
    }
}

void GimmickSpawner::Spawn()
{
    if (!_gimmickPrefab.IsAlive()) {
        return;
    }
    GimmickBase* gimmick = engine::Instantiate(*_gimmickPrefab, _spawnParent.Get());
    engine::Transform* transform = gimmick->GetTransform();
    const engine::Transform* own = GetTransform();
    // The copied local position matches the spawner's own place only when both hang under the same
    // parent.
    transform->SetLocalPosition(own->LocalPosition());
    transform->SetLocalRotation(engine::Quaternion::identity);
    // Scales multiply per axis: a prefab at 2 with a spawner at 0.5 gives a copy at 1.
    transform->SetLocalScale(engine::Vector3::Scale(transform->LocalScale(), own->LocalScale()));
    _spawnedGimmicks.emplace(gimmick);
}

void GimmickSpawner::Fields(engine::FieldVisitor& v)
{
    GimmickBehaviour::Fields(v);
    v.Field("_gimmickPrefab", _gimmickPrefab);
    v.Field("_autoSpwnEnabled", _autoSpwnEnabled);
    v.Field("_spawnInterval", _spawnInterval);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::GimmickSpawner);
