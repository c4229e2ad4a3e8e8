#pragma once

#include <memory>

#include "engine/core/FieldVisitor.h"
#include "game/fighters/AIAttackBehaviourBase.h"

namespace Game {

// One attack behaviour and its weight in the pick.
struct AIAttackBehaviourPicker {
    float PickRate = 0.0f;
    std::shared_ptr<AIAttackBehaviourBase> Behaviour;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("PickRate", PickRate);
        v.Field("Behaviour", Behaviour);
    }
};

} // namespace Game
