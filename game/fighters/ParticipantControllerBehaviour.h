#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"

namespace Game {

// A participant template's ids and switches: which attack and durability settings its fighter
// uses, its skin and weapon, and whether it may move.
struct ParticipantControllerBehaviour {
    std::string AttackSettingsId = "Default";
    std::string DurabilitySettingsId = "Default";
    std::string SkinId;
    std::string WeaponId;
    bool MoveEnabled = true;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("AttackSettingsId", AttackSettingsId);
        v.Field("DurabilitySettingsId", DurabilitySettingsId);
        v.Field("SkinId", SkinId);
        v.Field("WeaponId", WeaponId);
        v.Field("MoveEnabled", MoveEnabled);
    }
};

} // namespace Game
