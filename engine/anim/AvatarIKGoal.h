#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// The limb ends the IK pass can pull toward a goal.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

} // namespace engine

template <>
struct engine::EnumNames<engine::AvatarIKGoal> {
    static constexpr engine::EnumName<engine::AvatarIKGoal> table[] = {
        {engine::AvatarIKGoal::LeftFoot, "LeftFoot"},
        {engine::AvatarIKGoal::RightFoot, "RightFoot"},
        {engine::AvatarIKGoal::LeftHand, "LeftHand"},
        {engine::AvatarIKGoal::RightHand, "RightHand"},
    };
};
