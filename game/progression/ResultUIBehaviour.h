/*
 * Holds a wait and a keep time for a completed level and the same pair for a failed one, with
 * defaults that a field visitor can reach.
 */
#pragma once

#include "engine/core/FieldVisitor.h"

namespace Game {

// The result presentation's durations in seconds. UIManager knows it as
// UIManager::ResultUIBehaviour.
struct ResultUIBehaviour {
    float WaitStartCompletedLevelDuration = 0.2f;
    float KeepCompletedLevelDuration = 2.5f;
    float WaitFailedLevelDuration = 0.5f;
    float KeepFailedLevelDuration = 2.0f;

    // The visitor sees the text names, so renaming a member alone leaves its key unchanged.
    void Fields(engine::FieldVisitor& v)
    {
        v.Field("WaitStartCompletedLevelDuration", WaitStartCompletedLevelDuration);
        v.Field("KeepCompletedLevelDuration", KeepCompletedLevelDuration);
        v.Field("WaitFailedLevelDuration", WaitFailedLevelDuration);
        v.Field("KeepFailedLevelDuration", KeepFailedLevelDuration);
    }
};

} // namespace Game
