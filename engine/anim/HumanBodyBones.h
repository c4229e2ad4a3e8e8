/*
 * Defines the humanoid bone ids and the table that pairs each with its text name. The ids run from
 * 0 to 18 without gaps, and LastBone stays one past the highest. A new bone therefore needs a
 * number, a higher LastBone and a row in the table.
 */
#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// The humanoid rig's bone ids, numbered as content and game code expect them.
enum class HumanBodyBones {
    Hips = 0,
    // In each left and right pair the left id is odd and the right one follows it.
    LeftUpperLeg = 1,
    RightUpperLeg = 2,
    LeftLowerLeg = 3,
    RightLowerLeg = 4,
    LeftFoot = 5,
    RightFoot = 6,
    Spine = 7,
    Chest = 8,
    Neck = 9,
    Head = 10,
    LeftShoulder = 11,
    RightShoulder = 12,
    LeftUpperArm = 13,
    RightUpperArm = 14,
    LeftLowerArm = 15,
    RightLowerArm = 16,
    LeftHand = 17,
    RightHand = 18,
    // The number of bone ids; no bone.
    LastBone = 19,
};

} // namespace engine

template <>
struct engine::EnumNames<engine::HumanBodyBones> {
    using B = engine::HumanBodyBones;
    // LastBone has no row, so the table holds 19 entries, for ids 0 to 18.
    static constexpr engine::EnumName<B> table[] = {
        {B::Hips, "Hips"},
        {B::LeftUpperLeg, "LeftUpperLeg"},
        {B::RightUpperLeg, "RightUpperLeg"},
        {B::LeftLowerLeg, "LeftLowerLeg"},
        {B::RightLowerLeg, "RightLowerLeg"},
        {B::LeftFoot, "LeftFoot"},
        {B::RightFoot, "RightFoot"},
        {B::Spine, "Spine"},
        {B::Chest, "Chest"},
        {B::Neck, "Neck"},
        {B::Head, "Head"},
        {B::LeftShoulder, "LeftShoulder"},
        {B::RightShoulder, "RightShoulder"},
        {B::LeftUpperArm, "LeftUpperArm"},
        {B::RightUpperArm, "RightUpperArm"},
        {B::LeftLowerArm, "LeftLowerArm"},
        {B::RightLowerArm, "RightLowerArm"},
        {B::LeftHand, "LeftHand"},
        {B::RightHand, "RightHand"},
    };
};
