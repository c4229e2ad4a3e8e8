#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// The middle joints whose bend the IK pass can point toward a hint; each belongs to the goal
// with the same index (left knee to left foot, ..., right elbow to right hand).
enum class AvatarIKHint { LeftKnee = 0, RightKnee = 1, LeftElbow = 2, RightElbow = 3 };

} // namespace engine

template <>
struct engine::EnumNames<engine::AvatarIKHint> {
    static constexpr engine::EnumName<engine::AvatarIKHint> table[] = {
        {engine::AvatarIKHint::LeftKnee, "LeftKnee"},
        {engine::AvatarIKHint::RightKnee, "RightKnee"},
        {engine::AvatarIKHint::LeftElbow, "LeftElbow"},
        {engine::AvatarIKHint::RightElbow, "RightElbow"},
    };
};
