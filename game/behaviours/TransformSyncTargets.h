#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Utilities {

// One bone of a blended skeleton and its namesakes in the physics and the animated skeletons.
// The ragdoll blenders know it as RagdollAnimationBlender::TransformSyncTargets.
class TransformSyncTargets {
public:
    TransformSyncTargets(engine::Transform* targetTransform, engine::Transform* ragdollTransform,
                         engine::Transform* animationTransform);

    // The three roots, then every transform under the target root (itself included) with its
    // first namesakes; a transform lacking one is logged as `owner`'s and left out.
    static std::vector<TransformSyncTargets> CollectNamesakes(engine::Transform* targetRoot,
                                                              engine::Transform* ragdollRoot,
                                                              engine::Transform* animationRoot, std::string_view owner);

    // Places the target between its sources: 0 on the physics one, 1 on the animated one.
    void Blend(float rate) const;

    engine::Ref<engine::Transform> TargetTransform;
    engine::Ref<engine::Transform> RagdollTransform;
    engine::Ref<engine::Transform> AnimationTransform;
};

} // namespace Utilities
