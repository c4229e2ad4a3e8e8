#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/behaviours/TransformSyncTargets.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace Utilities {

class RagdollController;

// Makes a visible skeleton follow a blend of a physics skeleton and an animated one, bone by
// bone by name, every physics step once initialised.
class RagdollAnimationBlender : public engine::Behaviour {
public:
    using TransformSyncTargets = Utilities::TransformSyncTargets;

    // Collects and switches the three controllers, then pairs the bones by name.
    void Init();

    const std::vector<TransformSyncTargets>& SyncTargets() const { return _transformSyncTargets; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void FixedUpdate() override;

private:
    engine::Ref<RagdollController> _visibleMeshRagdollController;
    engine::Ref<engine::Transform> _visibleMeshBoneRoot;
    engine::Ref<RagdollController> _targetRagdollController;
    engine::Ref<engine::Transform> _targetRagdollBoneRoot;
    engine::Ref<engine::Animator> _targetAnimator;
    engine::Ref<RagdollController> _targetAnimatorRagdollController;
    engine::Ref<engine::Transform> _targetAnimationBoneRoot;
    float _blendRate = 0.0f;
    std::vector<TransformSyncTargets> _transformSyncTargets;
};

} // namespace Utilities
