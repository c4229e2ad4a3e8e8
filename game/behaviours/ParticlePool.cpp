/*
 * Wraps a pool of particle controllers that exists only once Initialize has run; before that,
 * adding does nothing and picking gives an unset reference.
 */
#include "game/behaviours/ParticlePool.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

// The count, template and parent are read here only. A second call replaces the pool with a new
// one.
void ParticlePool::Initialize()
{
    _pool = std::make_unique<Utilities::GameObjectPool<Utilities::ParticleController>>(
        _particleControllerPrefab, _poolNum, _poolParent.Get());
}

void ParticlePool::AddSpawnObjects(int num)
{
    if (_pool != nullptr) {
        _pool->SpawnObjects(num);
    }
}

engine::Ref<Utilities::ParticleController> ParticlePool::PickObject()
{
    return _pool != nullptr ? _pool->PickObject() : engine::Ref<Utilities::ParticleController>();
}

void ParticlePool::Fields(engine::FieldVisitor& v)
{
    v.Field("_poolNum", _poolNum);
    v.Field("_particleControllerPrefab", _particleControllerPrefab);
    v.Field("_poolParent", _poolParent);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::ParticlePool);
