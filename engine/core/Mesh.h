#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/BoneWeight.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// Geometry on the CPU side: per-vertex positions and optional attributes, and sub-meshes of
// triangle index lists. Each optional attribute is either empty or one entry per vertex.
// Every change bumps Version(), which tells the renderer to upload again.
class Mesh : public Object {
public:
    int VertexCount() const { return static_cast<int>(vertices_.size()); }

    // Optional attributes of another length are resized (new entries default); triangles
    // must still fit, else it is a programming error and nothing changes.
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> vertices);
    // The span forms copy into the mesh's own storage, which keeps its memory while the
    // count stays: a mesh rebuilt every frame from fixed buffers allocates nothing.
    void SetVertices(std::span<const Vector3> vertices);

    // Each of these must be empty or hold one entry per vertex (a programming error otherwise).
    const std::vector<Vector3>& Normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Color>& Colors() const { return colors_; }
    void SetColors(std::vector<Color> colors);
    void SetColors(std::span<const Color> colors);
    const std::vector<Vector2>& Uv() const { return uv_; }
    void SetUv(std::vector<Vector2> uv);
    void SetUv(std::span<const Vector2> uv);
    const std::vector<Vector2>& Uv2() const { return uv2_; }
    void SetUv2(std::vector<Vector2> uv2);
    const std::vector<BoneWeight>& BoneWeights() const { return boneWeights_; }
    void SetBoneWeights(std::vector<BoneWeight> boneWeights);

    const std::vector<Matrix4x4>& BindPoses() const { return bindPoses_; }
    void SetBindPoses(std::vector<Matrix4x4> bindPoses);

    int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Added sub-meshes are empty; removed ones are dropped.
    void SetSubMeshCount(int count);
    // Three indices per triangle, each below VertexCount() (a programming error otherwise).
    const std::vector<std::int32_t>& GetTriangles(int subMesh) const;
    // Grows the sub-mesh count when subMesh is past the end.
    void SetTriangles(std::vector<std::int32_t> triangles, int subMesh = 0);
    void SetTriangles(std::span<const std::int32_t> triangles, int subMesh = 0);
    // All sub-meshes' triangles, in sub-mesh order.
    std::vector<std::int32_t> Triangles() const;

    const Bounds& GetBounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds);
    // The box around every vertex; empty at the origin for no vertices.
    void RecalculateBounds();
    // Each vertex's normal is the normalized, area-weighted sum of its triangles' normals
    // (clockwise is the front); vertices split at seams stay separate.
    void RecalculateNormals();

    // Removes every vertex, attribute, sub-mesh and bind pose.
    void Clear();

    std::uint64_t Version() const { return version_; }

    // A hint that the mesh changes often, so the renderer keeps it in a dynamic buffer.
    void MarkDynamic();
    bool IsDynamic() const { return dynamic_; }

private:
    template <class T>
    void SetVertexAttribute(std::vector<T>& attribute, std::vector<T> values, const char* name);
    template <class T>
    void CopyVertexAttribute(std::vector<T>& attribute, std::span<const T> values, const char* name);
    void CheckTrianglesFit(std::size_t vertexCount) const;
    void ResizeAttributesToVertices();
    void CheckTriangles(std::span<const std::int32_t> triangles, int subMesh) const;
    std::vector<std::int32_t>& SubMeshForWriting(int subMesh);
    void CheckSubMesh(int subMesh) const;
    void Changed() { ++version_; }

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Color> colors_;
    std::vector<Vector2> uv_;
    std::vector<Vector2> uv2_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<Matrix4x4> bindPoses_;
    std::vector<std::vector<std::int32_t>> subMeshes_;
    Bounds bounds_;
    std::uint64_t version_ = 0;
    bool dynamic_ = false;
};

} // namespace engine
