/*
 * Builds a box mesh between two anchors and keeps a trigger collider shaped to it. Initialize
 * records the scale, creates the mesh and subscribes to the relay's trigger event; after that each
 * active ManualFixedUpdate recomputes the vertices and assigns the mesh again. Trigger contacts
 * come back through the relay and leave as OnHit. The active flag gates both paths, and Initialize
 * must precede the first active step because that step writes into the mesh it creates.
 */
#include "game/fighters/StretchColliderController.h"

#include <cstdint>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/MeshCollider.h"
#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast.h"
#include "game/utilities/TransformUtilities.h"

namespace Game {

namespace {

constexpr float kMinLength = 0.00001f;
constexpr int kFaceCount = 6;

// The corners of each face, and the normal stored for all four of its vertices.
constexpr int kFaceCorners[kFaceCount][4] = {{0, 1, 2, 3}, {1, 5, 6, 2}, {4, 0, 3, 7},
                                             {5, 4, 7, 6}, {4, 5, 1, 0}, {6, 7, 3, 2}};
const engine::Vector3 kFaceNormals[kFaceCount] = {{0, 0, -1}, {1, 0, 0}, {-1, 0, 0},
                                                  {0, 0, 1},  {0, 1, 0}, {0, -1, 0}};

// Lengths up to kMinLength count as no direction and give zero, so anchors that coincide do not
// cause a division by zero.
engine::Vector3 UnitOrZero(const engine::Vector3& v)
{
    const float length = v.Magnitude();
    return length > kMinLength ? v / length : engine::Vector3::zero;
}

// Splits each quad along its second and fourth corners, with both halves wound the same way. Face
// 2 starts at vertex 8 and gives 8, 9, 11 and 10, 11, 9.
std::vector<std::int32_t> FaceTriangles()
{
    std::vector<std::int32_t> triangles;
    for (int face = 0; face < kFaceCount; ++face) {
        const int first = face * 4;
        triangles.insert(triangles.end(), {first, first + 1, first + 3, first + 2, first + 3, first + 1});
    }
    return triangles;
}

std::vector<engine::Vector3> FaceNormals()
{
    std::vector<engine::Vector3> normals;
    for (const engine::Vector3& normal : kFaceNormals) {
        // Faces do not share vertices, so each normal is repeated for its four: 6 faces times 4
        // gives 24 entries, the same as VERTEX_COUNT.
        normals.insert(normals.end(), 4, normal);
    }
    return normals;
}

} // namespace

StretchColliderController::StretchColliderController() = default;
StretchColliderController::~StretchColliderController() = default;

void StretchColliderController::Initialize()
{
    // Read before the mesh is built, since the vertices use it. It is not refreshed later, so the
    // box keeps the thickness of the scale it had here.
    _initialLossyScale = GetTransform()->LossyScale();
    CreateStretchColliderDynamicMesh();
    if (CollisionEventHandlersBroadcast* relay = _stretchCollisionEventHandlersBroadcast.Get()) {
        relay->OnTriggerEnterHandler.Subscribe(this, &StretchColliderController::OnTriggerEnterStretchColliderHandler);
    }
}

void StretchColliderController::SetActive(bool active)
{
    // The flag is kept even when there is no live collider to switch.
    _isActive = active;
    if (_stretchMeshCollider.IsAlive()) {
        _stretchMeshCollider->GetGameObject()->SetActive(active);
    }
}

void StretchColliderController::ManualFixedUpdate()
{
    if (_isActive) {
        UpdateStretchColliderDynamicMesh();
    }
}

void StretchColliderController::OnTriggerEnterStretchColliderHandler(engine::Collider* other, engine::Collider* own)
{
    if (_isActive) {
        OnHit.Raise(other, own);
    }
}

void StretchColliderController::CreateStretchColliderDynamicMesh()
{
    _stretchMeshColliderDynamicMesh = std::make_shared<engine::Mesh>();
    const Vertices vertices = GetStretchColliderMeshVertices(1.0f);
    // Vertices go in before the triangles, whose indices refer to them. The triangles never change
    // afterwards, so later updates replace the vertices only.
    _stretchMeshColliderDynamicMesh->SetVertices(std::span<const engine::Vector3>(vertices));
    _stretchMeshColliderDynamicMesh->SetTriangles(FaceTriangles());
    _stretchMeshColliderDynamicMesh->SetNormals(FaceNormals());
    if (_stretchMeshCollider.IsAlive()) {
        _stretchMeshCollider->SetSharedMesh(_stretchMeshColliderDynamicMesh);
    }
    UpdateStretchColliderDynamicMesh();
}

void StretchColliderController::UpdateStretchColliderDynamicMesh()
{
    const Vertices vertices = GetStretchColliderMeshVertices(1.0f);
    // Written before the collider is checked, so StretchMesh() stays current even without one.
    _stretchMeshColliderDynamicMesh->SetVertices(std::span<const engine::Vector3>(vertices));
    engine::MeshCollider* collider = _stretchMeshCollider.Get();
    if (collider == nullptr) {
        return;
    }
    // The hull is rebuilt only when the mesh is assigned again.
    collider->SetSharedMesh(_stretchMeshColliderDynamicMesh);
    engine::Transform* transform = collider->GetTransform();
    // The vertices are offsets along the world axes, already scaled. Resetting rotation and scale
    // keeps the collider's parents from turning or resizing the box a second time; its position is
    // left alone.
    transform->SetRotation(engine::Quaternion::identity);
    Utilities::TransformUtilities::SetLossyScale(transform, engine::Vector3::one);
}

StretchColliderController::Vertices StretchColliderController::GetStretchColliderMeshVertices(
    float scaleAdjustment) const
{
    // Without a root anchor the world origin stands in, and without a first anchor the root does,
    // which makes the length zero.
    const engine::Vector3 root = _stretchCollisionRootAnchor.IsAlive() ? _stretchCollisionRootAnchor->Position()
                                                                         : engine::Vector3::zero;
    const engine::Vector3 first = _stretchCollisionFirstAnchor.IsAlive() ? _stretchCollisionFirstAnchor->Position()
                                                                           : root;
    // d points along the box and s is perpendicular to it in the xy plane. With the root at (0, 0,
    // 0) and the first anchor at (2, 0, 0), d is (1, 0, 0) and s is (0, -1, 0). At height and
    // width 0.1 and scale 1, a is (0, -0.05, 0) and b is (0, 0, 0.05).
    const engine::Vector3 d = UnitOrZero(first - root);
    const engine::Vector3 s = UnitOrZero({d.y, -d.x, 0.0f});
    const engine::Vector3 a = s * (_stretchCollisionHeight * _initialLossyScale.y * scaleAdjustment * 0.5f);
    const engine::Vector3 b{0.0f, 0.0f, _stretchCollisionWidth * _initialLossyScale.z * scaleAdjustment * 0.5f};
    // The multiplier stretches the measured distance: 2 units at 1.5 put the far end 3 units from
    // the root.
    const engine::Vector3 e = d * ((first - root).Magnitude() * _stretchCollisionLengthMultiplier);
    // Corners 0 to 3 ring the root end and 4 to 7 repeat that ring shifted by e. The root position
    // is not added, so the collider's own position places the box.
    const engine::Vector3 corners[8] = {a + b, a - b, -a - b, -a + b, e + a + b, e + a - b, e - a - b, e - a + b};
    Vertices vertices;
    for (int face = 0; face < kFaceCount; ++face) {
        for (int corner = 0; corner < 4; ++corner) {
            // Copies shared corners into separate vertices per face: face 2, corner 0 fills vertex
            // 8 from corner 4.
            vertices[static_cast<std::size_t>(face * 4 + corner)] = corners[kFaceCorners[face][corner]];
        }
    }
    return vertices;
}

void StretchColliderController::OnDestroy()
{
    // The relay is a separate object and may outlive this one, so the handler must not stay
    // subscribed.
    if (CollisionEventHandlersBroadcast* relay = _stretchCollisionEventHandlersBroadcast.Get()) {
        relay->OnTriggerEnterHandler.Unsubscribe(this,
                                                 &StretchColliderController::OnTriggerEnterStretchColliderHandler);
    }
}

void StretchColliderController::Fields(engine::FieldVisitor& v)
{
    v.Field("_stretchCollisionEventHandlersBroadcast", _stretchCollisionEventHandlersBroadcast);
    v.Field("_stretchMeshCollider", _stretchMeshCollider);
    v.Field("_stretchCollisionRootAnchor", _stretchCollisionRootAnchor);
    v.Field("_stretchCollisionFirstAnchor", _stretchCollisionFirstAnchor);
    v.Field("_stretchCollisionWidth", _stretchCollisionWidth);
    v.Field("_stretchCollisionHeight", _stretchCollisionHeight);
    v.Field("_stretchCollisionLengthMultiplier", _stretchCollisionLengthMultiplier);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::StretchColliderController);
