/*
 * Runs a wait on the physics clock: Awake builds the timer, StartTimer notes the target and starts
 * it, and FixedUpdate advances it until its completion stops it.
 */
#include "game/voxel/AdsorptionTimer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void AdsorptionTimer::Awake()
{
    // StartTimer and FixedUpdate dereference _timer, so Awake has to run before either.
    _timer = std::make_unique<Utilities::Timer>(_waitAdsorpInterval);
    _timer->OnCompleted.Subscribe([this] { _timer->Stop(); });
}

void AdsorptionTimer::FixedUpdate() { _timer->ManualFixedUpdate(); }

void AdsorptionTimer::Initialize(DestructibleVoxelParts* parts) { _destructibleVoxelParts = parts; }

void AdsorptionTimer::StartTimer(Character* target)
{
    _targetCharacter = target;
    _timer->Start();
}

void AdsorptionTimer::Fields(engine::FieldVisitor& v)
{
    v.Field("_destructibleVoxelParts", _destructibleVoxelParts);
    v.Field("_waitAdsorpInterval", _waitAdsorpInterval);
    v.Field("_targetCharacter", _targetCharacter);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::AdsorptionTimer);
