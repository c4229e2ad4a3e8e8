#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {

class Mesh;

// Gives its object's renderer the mesh to draw.
class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    // This filter's own mesh, to change without touching anyone else's: on first access
    // a copy of the shared mesh (an empty mesh when there is none), which it then draws.
    const std::shared_ptr<Mesh>& GetMesh();
    // Draws mesh and takes it as its own.
    void SetMesh(std::shared_ptr<Mesh> mesh);

    void Fields(FieldVisitor& v) override;

private:
    std::shared_ptr<Mesh> mesh_;
    bool ownsMesh_ = false;
};

} // namespace engine
