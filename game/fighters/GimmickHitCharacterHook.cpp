/*
 * Limits how often contacts run the hook's executors, using a timer that Initialize starts,
 * ManualUpdate advances and HitCharacter tests and restarts.
 */
#include "game/fighters/GimmickHitCharacterHook.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"

namespace Game {

void GimmickHitCharacterHook::Initialize(const std::shared_ptr<ReinforcementDataScriptableObject>& reinforcement)
{
    GimmickHookBase::Initialize(reinforcement);
    _timer.SetDuration(_interval);
    _timer.Start();
}

void GimmickHitCharacterHook::ManualUpdate()
{
    GimmickHookBase::ManualUpdate();
    _timer.ManualUpdate();
}

void GimmickHitCharacterHook::HitCharacter()
{
    // An early contact is dropped, not queued. With an interval of 0.5, a contact at 0.3 s is
    // ignored, one at 0.6 s executes and restarts the wait, and one at 0.9 s is ignored again.
    if (!_timer.IsCompleted()) {
        return;
    }
    Execute();
    _timer.Start(engine::Time::FrameTime());
}

void GimmickHitCharacterHook::Fields(engine::FieldVisitor& v)
{
    GimmickHookBase::Fields(v);
    v.Field("_interval", _interval);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::GimmickHitCharacterHook);
