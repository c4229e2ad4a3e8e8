/*
 * Starts one routine per living entry, which toggles that entry's target until the target is
 * destroyed.
 */
#include "game/fighters/GimmickEnableDisable.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"

void GimmickEnableDisable::Start()
{
    for (const ControlledGameObject& entry : gameObjects) {
        if (entry.target.IsAlive()) {
            entry.target->SetActive(entry.initialActive);
            engine::StartRoutine(*this, CoCycle(entry));
        }
    }
}

// Taken by value, so the routine keeps its own copy across waits. The target may be destroyed
// during a wait, hence the test after each one. With the default times it is on at 0 s, off at 5 s
// and on again at 10 s.
engine::Routine GimmickEnableDisable::CoCycle(ControlledGameObject entry)
{
    co_await engine::WaitForSeconds(entry.enableDelay);
    while (entry.target.IsAlive()) {
        entry.target->SetActive(true);
        co_await engine::WaitForSeconds(entry.activeDuration);
        if (!entry.target.IsAlive()) {
            break;
        }
        entry.target->SetActive(false);
        co_await engine::WaitForSeconds(entry.intervalDelay);
    }
}

void GimmickEnableDisable::Fields(engine::FieldVisitor& v) { v.Field("gameObjects", gameObjects); }

PENMARROW_REGISTER_COMPONENT(GimmickEnableDisable);
