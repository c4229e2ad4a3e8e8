#pragma once

#include "engine/render/IndexBuffer.h"
#include "engine/render/VertexArray.h"
#include "engine/render/VertexBuffer.h"

#include <cstdint>
#include <vector>

namespace engine {

class Mesh;

// A mesh's vertices and sub-meshes on the GPU: the attributes it has, interleaved in one
// buffer, and every sub-mesh's triangles in one index buffer.
class GpuMesh {
public:
    explicit GpuMesh(const Mesh& mesh);

    // Uploads the mesh again if it has changed since the last upload.
    void Refresh(const Mesh& mesh);
    int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Meshes without colours draw white, as if every vertex were; without bone weights every
    // vertex weighs nothing on every bone.
    void DrawSubMesh(int subMesh) const;

private:
    struct Range {
        int firstIndex = 0;
        int indexCount = 0;
    };

    void Upload(const Mesh& mesh);

    VertexBuffer vertices_;
    IndexBuffer indices_;
    VertexArray array_;
    std::vector<Range> subMeshes_;
    std::uint64_t version_ = 0;
    bool hasColors_ = false;
    bool hasBoneWeights_ = false;
};

} // namespace engine
