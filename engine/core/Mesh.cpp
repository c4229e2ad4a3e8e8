/*
 * Holds mesh data and keeps vertices, per-vertex attributes and triangle indices consistent with
 * one another. A setter that validates does so before it stores, so a rejected call leaves the
 * mesh as it was, and each stored change ends in Changed(), which raises the version. Attributes
 * and triangles are checked against the current vertex count, so vertices have to be set first. To
 * go below a vertex that triangles still use, replace or drop those triangles beforehand.
 */
#include "engine/core/Mesh.h"

#include <algorithm>
#include <string>

#include "engine/core/ProgrammingError.h"

namespace engine {

namespace {

// An empty attribute means the mesh does not have it, so it must stay empty; resizing it would
// turn it into a full set of default entries.
template <class T>
void ResizeIfPresent(std::vector<T>& attribute, std::size_t count)
{
    if (!attribute.empty()) {
        attribute.resize(count);
    }
}

// The -1 for an empty list passes the fit check even with no vertices, and avoids dereferencing
// the end iterator.
std::int32_t HighestIndex(const std::vector<std::int32_t>& triangles)
{
    return triangles.empty() ? -1 : *std::max_element(triangles.begin(), triangles.end());
}

} // namespace

void Mesh::SetVertices(std::vector<Vector3> vertices)
{
    // Must run before the move, so that a throw leaves the old vertices in place. The bounds and
    // any normals are not recomputed; callers do that through the Recalculate functions.
    CheckTrianglesFit(vertices.size());
    vertices_ = std::move(vertices);
    ResizeAttributesToVertices();
    Changed();
}

void Mesh::SetVertices(std::span<const Vector3> vertices)
{
    CheckTrianglesFit(vertices.size());
    vertices_.assign(vertices.begin(), vertices.end());
    ResizeAttributesToVertices();
    Changed();
}

void Mesh::CheckTrianglesFit(std::size_t vertexCount) const
{
    for (const auto& triangles : subMeshes_) {
        // Only the highest index matters, as CheckTriangles has already refused negative ones. The
        // signed cast is needed: compared as unsigned, the -1 of an empty sub-mesh would be huge
        // and always fail. Highest index 5 needs 6 vertices, so a count of 5 throws.
        if (HighestIndex(triangles) >= static_cast<std::int64_t>(vertexCount)) {
            throw ProgrammingError("the triangles refer to vertex " + std::to_string(HighestIndex(triangles)) +
                                   " but only " + std::to_string(vertexCount) + " vertices were given");
        }
    }
}

void Mesh::ResizeAttributesToVertices()
{
    ResizeIfPresent(normals_, vertices_.size());
    ResizeIfPresent(colors_, vertices_.size());
    ResizeIfPresent(uv_, vertices_.size());
    ResizeIfPresent(uv2_, vertices_.size());
    ResizeIfPresent(boneWeights_, vertices_.size());
}

void Mesh::SetNormals(std::vector<Vector3> normals) { SetVertexAttribute(normals_, std::move(normals), "normals"); }

void Mesh::SetColors(std::vector<Color> colors) { SetVertexAttribute(colors_, std::move(colors), "colours"); }

void Mesh::SetColors(std::span<const Color> colors) { CopyVertexAttribute(colors_, colors, "colours"); }

void Mesh::SetUv(std::vector<Vector2> uv) { SetVertexAttribute(uv_, std::move(uv), "uv"); }

void Mesh::SetUv(std::span<const Vector2> uv) { CopyVertexAttribute(uv_, uv, "uv"); }

void Mesh::SetUv2(std::vector<Vector2> uv2) { SetVertexAttribute(uv2_, std::move(uv2), "uv2"); }

void Mesh::SetBoneWeights(std::vector<BoneWeight> boneWeights)
{
    SetVertexAttribute(boneWeights_, std::move(boneWeights), "bone weights");
}

void Mesh::SetBindPoses(std::vector<Matrix4x4> bindPoses)
{
    // Bind poses are not per-vertex data, so their number is not checked against the vertices.
    bindPoses_ = std::move(bindPoses);
    Changed();
}

void Mesh::SetSubMeshCount(int count)
{
    // A negative count cast to size_t would ask for an enormous list.
    if (count < 0) {
        throw ProgrammingError("a mesh cannot have " + std::to_string(count) + " sub-meshes");
    }
    subMeshes_.resize(static_cast<std::size_t>(count));
    Changed();
}

// The reference points into the sub-mesh list, so it must not be kept across calls that grow,
// shrink or clear that list.
const std::vector<std::int32_t>& Mesh::GetTriangles(int subMesh) const
{
    CheckSubMesh(subMesh);
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

void Mesh::SetTriangles(std::vector<std::int32_t> triangles, int subMesh)
{
    // Checked before SubMeshForWriting, which may grow the list; a refused call must not leave new
    // empty sub-meshes behind.
    CheckTriangles(triangles, subMesh);
    SubMeshForWriting(subMesh) = std::move(triangles);
    Changed();
}

void Mesh::SetTriangles(std::span<const std::int32_t> triangles, int subMesh)
{
    CheckTriangles(triangles, subMesh);
    SubMeshForWriting(subMesh).assign(triangles.begin(), triangles.end());
    Changed();
}

void Mesh::CheckTriangles(std::span<const std::int32_t> triangles, int subMesh) const
{
    // Only negative numbers are refused, since writing past the end is allowed to add sub-meshes.
    if (subMesh < 0) {
        throw ProgrammingError("sub-mesh " + std::to_string(subMesh) + " does not exist");
    }
    if (triangles.size() % 3 != 0) {
        throw ProgrammingError(std::to_string(triangles.size()) + " triangle indices are not whole triangles");
    }
    // Finds the first offending index so the message can name it. An empty list passes and leaves
    // the sub-mesh without triangles.
    const auto outside = std::find_if(triangles.begin(), triangles.end(),
                                      [this](std::int32_t index) { return index < 0 || index >= VertexCount(); });
    if (outside != triangles.end()) {
        throw ProgrammingError("triangle index " + std::to_string(*outside) + " is outside the " +
                               std::to_string(VertexCount()) + " vertices");
    }
}

std::vector<std::int32_t>& Mesh::SubMeshForWriting(int subMesh)
{
    // Growing fills any gap with empty sub-meshes: writing number 2 on a mesh that has one resizes
    // to 3 and leaves number 1 empty. subMesh must already be known not to be negative.
    if (subMesh >= SubMeshCount()) {
        subMeshes_.resize(static_cast<std::size_t>(subMesh) + 1);
    }
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

std::vector<std::int32_t> Mesh::Triangles() const
{
    std::vector<std::int32_t> all;
    for (const auto& triangles : subMeshes_) {
        // Indices need no offset when joined, because all sub-meshes index the same vertex list.
        all.insert(all.end(), triangles.begin(), triangles.end());
    }
    return all;
}

void Mesh::SetBounds(const Bounds& bounds)
{
    bounds_ = bounds;
    Changed();
}

void Mesh::RecalculateBounds()
{
    Bounds bounds;
    if (!vertices_.empty()) {
        // Starts as a zero-size box on the first vertex. Growing the default box instead would
        // pull the origin into the result of a mesh that lies elsewhere.
        bounds = Bounds(vertices_.front(), Vector3::zero);
        for (const Vector3& vertex : vertices_) {
            bounds.Encapsulate(vertex);
        }
    }
    SetBounds(bounds);
}

void Mesh::RecalculateNormals()
{
    std::vector<Vector3> normals(vertices_.size());
    // Sums run over all sub-meshes before normalizing, so a vertex shared by two of them gets one
    // blended normal.
    for (const auto& triangles : subMeshes_) {
        // The order of the three indices sets the direction: (0,0,0), (0,1,0), (1,0,0) gives a
        // cross product of (0,0,-1), towards a viewer on the negative z side, who sees them
        // clockwise.
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const auto a = static_cast<std::size_t>(triangles[i]);
            const auto b = static_cast<std::size_t>(triangles[i + 1]);
            const auto c = static_cast<std::size_t>(triangles[i + 2]);
            // Twice the triangle's area long, so larger faces weigh more.
            const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
    }
    for (Vector3& normal : normals) {
        normal.Normalize();
    }
    normals_ = std::move(normals);
    Changed();
}

// The dynamic flag survives, and the version goes on rising rather than restarting, so a cleared
// mesh cannot be mistaken for an earlier state.
void Mesh::Clear()
{
    vertices_.clear();
    normals_.clear();
    colors_.clear();
    uv_.clear();
    uv2_.clear();
    boneWeights_.clear();
    bindPoses_.clear();
    subMeshes_.clear();
    bounds_ = Bounds();
    Changed();
}

// Does not raise the version, because the geometry itself is unchanged.
void Mesh::MarkDynamic() { dynamic_ = true; }

template <class T>
void Mesh::SetVertexAttribute(std::vector<T>& attribute, std::vector<T> values, const char* name)
{
    // An empty list is accepted at any vertex count and removes the attribute.
    if (!values.empty() && values.size() != vertices_.size()) {
        throw ProgrammingError(std::to_string(values.size()) + " " + name + " given for " +
                               std::to_string(vertices_.size()) + " vertices");
    }
    attribute = std::move(values);
    Changed();
}

template <class T>
void Mesh::CopyVertexAttribute(std::vector<T>& attribute, std::span<const T> values, const char* name)
{
    if (!values.empty() && values.size() != vertices_.size()) {
        throw ProgrammingError(std::to_string(values.size()) + " " + name + " given for " +
                               std::to_string(vertices_.size()) + " vertices");
    }
    // Copies into the existing storage, which is reused when its capacity is sufficient.
    attribute.assign(values.begin(), values.end());
    Changed();
}

void Mesh::CheckSubMesh(int subMesh) const
{
    // Stricter than the check for writing: reading past the end is an error and never adds a
    // sub-mesh.
    if (subMesh < 0 || subMesh >= SubMeshCount()) {
        throw ProgrammingError("sub-mesh " + std::to_string(subMesh) + " does not exist; the mesh has " +
                               std::to_string(SubMeshCount()));
    }
}

} // namespace engine
