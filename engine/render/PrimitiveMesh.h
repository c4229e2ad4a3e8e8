#pragma once

#include <memory>

namespace engine {

class Mesh;

// Basic shapes centred on the origin, one unit across, with normals and texture
// coordinates and no colours; front faces wind clockwise as seen from outside.
class PrimitiveMesh {
public:
    // 24 vertices, four a face, so each face has its own normal; each face's texture runs 0..1.
    static std::shared_ptr<Mesh> Cube();
    // A latitude-longitude sphere of radius 0.5; u runs once round it, v from the bottom pole up.
    static std::shared_ptr<Mesh> Sphere(int slices = 24, int stacks = 16);
    // In the xy-plane, facing -z (toward a camera in front of it looking along +z).
    static std::shared_ptr<Mesh> Quad();
};

} // namespace engine
