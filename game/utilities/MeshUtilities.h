#pragma once

#include "engine/core/Mesh.h"
#include "engine/core/Vector3.h"

namespace Utilities {

class MeshUtilities {
public:
    struct Attribute {
        Attribute(const engine::Vector3& position, const engine::Vector3& normal) : Position(position), Normal(normal)
        {
        }

        engine::Vector3 Position;
        engine::Vector3 Normal;
    };

    // The position and normal of the vertex nearest to point (the earlier one of a tie). The
    // mesh needs a vertex and a normal for every vertex.
    static Attribute GetClosestVertexAttributes(const engine::Mesh& mesh, const engine::Vector3& point);
};

} // namespace Utilities
