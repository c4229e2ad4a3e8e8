#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/behaviours/ObjectShakeAnimation.h"

namespace engine {
class Camera;
}

namespace Game {

class DestructibleVoxelRagdollBoneView;
class DestructibleVoxelRagdollPartsView;

// A separate drawn skeleton of a voxel ragdoll with its own spine shaker.
class DestructibleVoxelRagdollView : public engine::Behaviour {
public:
    void Initialize(const Utilities::ObjectShakeAnimation::Args* shakeArgs);
    void ManualUpdate();
    void SetTargetCamera(engine::Camera* camera);
    // Weak and strong shakes only, scaled by their factor and the body's scale.
    void ShakeBody(Utilities::ObjectShakeType type, const engine::Vector3& direction, float bodyScale);

    const std::vector<engine::Ref<DestructibleVoxelRagdollBoneView>>& ViewBones() const { return _viewBoneList; }
    const std::vector<engine::Ref<DestructibleVoxelRagdollPartsView>>& ViewParts() const
    {
        return _viewVoxelPartsList;
    }

    // Destroys at once every T on the object and below it, the last found first.
    template <class T>
    static void RemoveComponents(engine::GameObject* gameObject)
    {
        std::vector<T*> found = gameObject->GetComponentsInChildren<T>(true);
        for (auto each = found.rbegin(); each != found.rend(); ++each) {
            engine::DestroyImmediate(*each);
        }
    }

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::GameObject> _physicsEntityRoot;
    engine::Ref<engine::GameObject> _viewEntityRoot;
    engine::Ref<Utilities::ObjectShakeAnimation> _spineViewShaker;
    float _shakeFactorWeak = 0.4f;
    float _shakeFactorStrong = 1.0f;
    std::vector<engine::Ref<DestructibleVoxelRagdollBoneView>> _viewBoneList;
    std::vector<engine::Ref<DestructibleVoxelRagdollPartsView>> _viewVoxelPartsList;
};

} // namespace Game
