#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// A position and rotation without scale.
struct Pose {
    Vector3 position;
    Quaternion rotation;

    // The pose of a frame given relative to this one.
    Pose operator*(const Pose& local) const { return {position + rotation * local.position, rotation * local.rotation}; }
    Pose Inverse() const
    {
        Quaternion inverse = Quaternion::Inverse(rotation);
        return {inverse * -position, inverse};
    }
};

} // namespace engine
