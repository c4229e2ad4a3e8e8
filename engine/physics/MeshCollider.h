#pragma once

#include <memory>

#include "engine/core/Mesh.h"
#include "engine/physics/Collider.h"

namespace engine {

// The convex hull of a mesh's vertices. Assigning the mesh (again) rebuilds the hull, so a
// mesh changed at run time is reassigned to take effect. Only convex colliders exist: a mesh
// marked not convex is still collided as its hull.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    bool Convex() const { return convex_; }
    void SetConvex(bool convex) { convex_ = convex; }

    void Fields(FieldVisitor& v) override;

protected:
    ColliderGeometry Geometry() const override;
    // Its hull changes only through SetSharedMesh.
    bool GeometryDiffers(const ColliderGeometry&) const override { return false; }

private:
    std::shared_ptr<Mesh> mesh_;
    bool convex_ = false;
};

} // namespace engine
