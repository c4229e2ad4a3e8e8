/*
 * Puts a switch and tunable settings in front of one hit stopper, with every start passing through
 * the switch first.
 */
#include "game/behaviours/GlobalHitStopperObj.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void GlobalHitStopperObj::StartDelay()
{
    if (!_enabledHitStop) {
        return;
    }
    // Without this the stopper would ignore the new start while an earlier one still runs.
    StopDelay();
    _globalHitStopper.StartDelay(_hitStopRealDelayTime, _hitStopDelayTimeScale, false);
}

void GlobalHitStopperObj::Fields(engine::FieldVisitor& v)
{
    v.Field("_enabledHitStop", _enabledHitStop);
    v.Field("_hitStopRealDelayTime", _hitStopRealDelayTime);
    v.Field("_hitStopDelayTimeScale", _hitStopDelayTimeScale);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::GlobalHitStopperObj);
