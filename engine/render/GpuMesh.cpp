/*
 * Turns a mesh into GL buffers and draws its sub-meshes. An upload works out which attributes the
 * mesh has, packs them vertex by vertex into one float buffer, joins the triangles of the
 * sub-meshes into one index buffer and builds a vertex array over both. Refresh repeats that only
 * when the mesh's version differs, so it has to run before DrawSubMesh for a change to show.
 */
#include "engine/render/GpuMesh.h"

#include "engine/core/Mesh.h"

#include <span>

namespace engine {

namespace {

BufferUsage UsageFor(const Mesh& mesh)
{
    return mesh.IsDynamic() ? BufferUsage::Dynamic : BufferUsage::Static;
}

// Where one attribute lies within a vertex; components and offset count floats, not bytes.
struct AttributeLayout {
    VertexAttribute attribute;
    int components;
    int offset;
};

// The attributes the mesh has, each vertex's floats in this order.
std::vector<AttributeLayout> LayoutOf(const Mesh& mesh, int& stride)
{
    std::vector<AttributeLayout> layout;
    stride = 0;
    const auto add = [&](VertexAttribute attribute, int components, bool present) {
        if (present) {
            layout.push_back({attribute, components, stride});
            stride += components;
        }
    };
    // Each attribute starts where the ones before it end: position, normal and one uv set start at
    // 0, 3 and 6, for a stride of 8.
    add(VertexAttribute::Position, 3, true);
    add(VertexAttribute::Normal, 3, !mesh.Normals().empty());
    add(VertexAttribute::Color, 4, !mesh.Colors().empty());
    add(VertexAttribute::TexCoord0, 2, !mesh.Uv().empty());
    add(VertexAttribute::TexCoord1, 2, !mesh.Uv2().empty());
    add(VertexAttribute::BoneIndices, 4, !mesh.BoneWeights().empty());
    add(VertexAttribute::BoneWeights, 4, !mesh.BoneWeights().empty());
    return layout;
}

// Packs the attributes in LayoutOf's order under the same presence tests. The two must change
// together, or later attributes read the wrong floats. Each array that is not empty needs an entry
// for every vertex.
std::vector<float> Interleave(const Mesh& mesh, int stride)
{
    std::vector<float> floats;
    floats.reserve(static_cast<std::size_t>(mesh.VertexCount()) * static_cast<std::size_t>(stride));
    for (std::size_t i = 0; i < mesh.Vertices().size(); ++i) {
        const Vector3& position = mesh.Vertices()[i];
        floats.insert(floats.end(), {position.x, position.y, position.z});
        if (!mesh.Normals().empty()) {
            const Vector3& normal = mesh.Normals()[i];
            floats.insert(floats.end(), {normal.x, normal.y, normal.z});
        }
        if (!mesh.Colors().empty()) {
            const Color& color = mesh.Colors()[i];
            floats.insert(floats.end(), {color.r, color.g, color.b, color.a});
        }
        if (!mesh.Uv().empty()) {
            floats.insert(floats.end(), {mesh.Uv()[i].x, mesh.Uv()[i].y});
        }
        if (!mesh.Uv2().empty()) {
            floats.insert(floats.end(), {mesh.Uv2()[i].x, mesh.Uv2()[i].y});
        }
        if (!mesh.BoneWeights().empty()) {
            const BoneWeight& weight = mesh.BoneWeights()[i];
            floats.insert(floats.end(), {static_cast<float>(weight.boneIndex0), static_cast<float>(weight.boneIndex1),
                                         static_cast<float>(weight.boneIndex2), static_cast<float>(weight.boneIndex3),
                                         weight.weight0, weight.weight1, weight.weight2, weight.weight3});
        }
    }
    return floats;
}

} // namespace

// Both buffers start empty with the usage the mesh asks for now, and Upload fills them. Refresh
// does not choose the usage again.
GpuMesh::GpuMesh(const Mesh& mesh)
    : vertices_(std::span<const float>{}, UsageFor(mesh)), indices_(std::span<const std::uint32_t>{}, UsageFor(mesh))
{
    Upload(mesh);
}

void GpuMesh::Refresh(const Mesh& mesh)
{
    if (mesh.Version() != version_) {
        Upload(mesh);
    }
}

void GpuMesh::DrawSubMesh(int subMesh) const
{
    // An index out of range throws std::out_of_range; a negative one becomes a huge value in the
    // cast and throws too.
    const Range& range = subMeshes_.at(static_cast<std::size_t>(subMesh));
    if (range.indexCount == 0) {
        return;
    }
    // A disabled attribute reads the context's current value, not the vertex array's.
    if (!hasColors_) {
        glVertexAttrib4f(static_cast<GLuint>(VertexAttribute::Color), 1.0f, 1.0f, 1.0f, 1.0f);
    }
    if (!hasBoneWeights_) {
        // Following no bone, a skinned draw collapses the vertex.
        glVertexAttrib4f(static_cast<GLuint>(VertexAttribute::BoneWeights), 0.0f, 0.0f, 0.0f, 0.0f);
    }
    array_.DrawIndexedTriangles(range.indexCount, range.firstIndex);
}

void GpuMesh::Upload(const Mesh& mesh)
{
    int stride = 0;
    const std::vector<AttributeLayout> layout = LayoutOf(mesh, stride);
    vertices_.Update(Interleave(mesh, stride));

    std::vector<std::uint32_t> indices;
    subMeshes_.clear();
    for (int subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
        const std::vector<std::int32_t>& triangles = mesh.GetTriangles(subMesh);
        // Taken before the indices are appended, so the size so far is where this sub-mesh starts:
        // sub-meshes of 6 and 3 indices give {0, 6} and {6, 3}.
        subMeshes_.push_back({static_cast<int>(indices.size()), static_cast<int>(triangles.size())});
        indices.insert(indices.end(), triangles.begin(), triangles.end());
    }
    indices_.Update(indices);

    // A fresh vertex array, so attributes the mesh no longer has are off.
    array_ = VertexArray();
    for (const AttributeLayout& attribute : layout) {
        array_.SetAttribute(attribute.attribute, vertices_, attribute.components, stride, attribute.offset);
    }
    array_.SetIndices(indices_);
    // The index buffer binding belongs to the bound vertex array, so with none bound a later
    // binding cannot replace this mesh's.
    glBindVertexArray(0);
    hasColors_ = !mesh.Colors().empty();
    hasBoneWeights_ = !mesh.BoneWeights().empty();
    // Set last, so if a refresh throws part way the old version stands and the next Refresh
    // uploads again.
    version_ = mesh.Version();
}

} // namespace engine
