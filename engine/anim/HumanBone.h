#pragma once

#include <string>

#include "engine/anim/HumanBodyBones.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

// One entry of an animator's humanoid bone map: the bone id and the transform path below the
// animator's object ("" is that object itself).
struct HumanBone {
    HumanBodyBones bone = HumanBodyBones::Hips;
    std::string path;

    void Fields(FieldVisitor& v)
    {
        v.Field("bone", bone);
        v.Field("path", path);
    }
};

} // namespace engine
