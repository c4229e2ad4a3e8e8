#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter on its object.
class MeshRenderer : public Renderer {
public:
    const Mesh* RenderedMesh() const override;
};

} // namespace engine
