#pragma once

#include <string_view>

#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace Utilities {

class TransformUtilities {
public:
    // Makes target a child of parent (a null parent: a root of the scene) with an identity
    // local pose.
    static void AddLocalIdentity(engine::Transform* target, engine::Transform* parent);
    static void AddLocalPosition(engine::Transform* target, const engine::Vector3& offset);
    // A local scale that makes the world scale `scale`; a zero world axis gives a
    // non-finite local one.
    static void SetLossyScale(engine::Transform* target, const engine::Vector3& scale);
    // Depth first, pre-order, in child order, parent itself excluded; null when none.
    static engine::Transform* RecursiveFindChild(const engine::Transform* parent, std::string_view childName);
    static engine::Transform* RecursiveFindChildWithSelf(engine::Transform* parent, std::string_view childName);
};

} // namespace Utilities
