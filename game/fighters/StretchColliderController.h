#pragma once

#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Collider;
class Mesh;
class MeshCollider;
class Transform;
} // namespace engine

namespace Game {

class CollisionEventHandlersBroadcast;

// A box trigger rebuilt each physics step from its root anchor toward its first anchor, which
// lengthens a weapon's reach along the swing. Its vertices are world offsets from the collider.
class StretchColliderController : public engine::Behaviour {
public:
    static constexpr int VERTEX_COUNT = 24;
    using Vertices = std::array<engine::Vector3, VERTEX_COUNT>;

    // Other collider, own collider; only while active.
    engine::Event<engine::Collider*, engine::Collider*> OnHit;

    StretchColliderController();
    ~StretchColliderController() override;

    void Initialize();
    void SetActive(bool active);
    virtual void ManualFixedUpdate();
    virtual void OnTriggerEnterStretchColliderHandler(engine::Collider* other, engine::Collider* own);

    Vertices GetStretchColliderMeshVertices(float scaleAdjustment) const;
    bool IsActive() const { return _isActive; }
    const std::shared_ptr<engine::Mesh>& StretchMesh() const { return _stretchMeshColliderDynamicMesh; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    void CreateStretchColliderDynamicMesh();
    void UpdateStretchColliderDynamicMesh();

    engine::Ref<CollisionEventHandlersBroadcast> _stretchCollisionEventHandlersBroadcast;
    engine::Ref<engine::MeshCollider> _stretchMeshCollider;
    engine::Ref<engine::Transform> _stretchCollisionRootAnchor;
    engine::Ref<engine::Transform> _stretchCollisionFirstAnchor;
    float _stretchCollisionWidth = 0.1f;
    float _stretchCollisionHeight = 0.1f;
    float _stretchCollisionLengthMultiplier = 1.0f;

    std::shared_ptr<engine::Mesh> _stretchMeshColliderDynamicMesh;
    engine::Vector3 _initialLossyScale{1.0f, 1.0f, 1.0f};
    bool _isActive = false;
};

} // namespace Game
