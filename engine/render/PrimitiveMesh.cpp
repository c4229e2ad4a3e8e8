/*
 * Generates a cube, a sphere and a quad. Each shape adds vertices to a MeshData, then names its
 * triangles by the returned indices together with an outward direction. AddTriangle settles the
 * winding from that direction, so the shapes may list corners in either order. Build comes last
 * and hands the arrays to a new mesh.
 */
#include "engine/render/PrimitiveMesh.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Mesh.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// The three vertex arrays grow together, so one index fits them all.
struct MeshData {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::int32_t> triangles;

    std::int32_t AddVertex(const Vector3& position, const Vector3& normal, const Vector2& texCoord)
    {
        vertices.push_back(position);
        normals.push_back(normal);
        uv.push_back(texCoord);
        return static_cast<std::int32_t>(vertices.size() - 1);
    }

    // Winds the triangle clockwise as seen from the outward side; leaves out ones without area.
    void AddTriangle(std::int32_t a, std::int32_t b, std::int32_t c, const Vector3& outward)
    {
        const auto at = [this](std::int32_t index) { return vertices[static_cast<std::size_t>(index)]; };
        const Vector3 face = Vector3::Cross(at(b) - at(a), at(c) - at(a));
        // The squared length of the cross product is four times the area squared, so this drops
        // triangles smaller than about 5e-7. It removes the collapsed ones at the sphere's poles.
        if (face.SqrMagnitude() < 1e-12f) {
            return;
        }
        // A face vector pointing against outward means the corners run the other way round;
        // swapping two of them flips it.
        if (Vector3::Dot(face, outward) < 0.0f) {
            std::swap(b, c);
        }
        triangles.insert(triangles.end(), {a, b, c});
    }

    std::shared_ptr<Mesh> Build()
    {
        // Moves the arrays out, so a MeshData can be built only once.
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUv(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        mesh->RecalculateBounds();
        return mesh;
    }
};

} // namespace

std::shared_ptr<Mesh> PrimitiveMesh::Cube()
{
    MeshData data;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            Vector3 normal, across, up;
            // Sets one component of each vector and relies on the others starting at zero. For
            // axis 0 and side 1, normal is x, across is y and up is z, so the corner u = 0, v = 0
            // lies at (0.5, -0.5, -0.5).
            normal[axis] = side;
            across[(axis + 1) % 3] = 1.0f;
            up[(axis + 2) % 3] = 1.0f;
            std::int32_t corners[4];
            int corner = 0;
            for (const auto& [u, v] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}) {
                const Vector3 position = normal * 0.5f + across * (u - 0.5f) + up * (v - 0.5f);
                corners[corner++] = data.AddVertex(position, normal, {u, v});
            }
            data.AddTriangle(corners[0], corners[1], corners[2], normal);
            data.AddTriangle(corners[0], corners[2], corners[3], normal);
        }
    }
    return data.Build();
}

// Neither count may be zero, as both are divisors. The defaults make 25 * 17 = 425 vertices.
std::shared_ptr<Mesh> PrimitiveMesh::Sphere(int slices, int stacks)
{
    MeshData data;
    const int columns = slices + 1; // the seam is doubled so u can run 0..1
    for (int stack = 0; stack <= stacks; ++stack) {
        // Runs from 0 at the top pole to pi at the bottom, so a whole row of vertices shares each
        // pole's position, differing in u.
        const float polar = kPi * static_cast<float>(stack) / static_cast<float>(stacks);
        for (int slice = 0; slice <= slices; ++slice) {
            const float azimuth = 2.0f * kPi * static_cast<float>(slice) / static_cast<float>(slices);
            const Vector3 normal(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                 std::sin(polar) * std::sin(azimuth));
            data.AddVertex(normal * 0.5f, normal,
                           {static_cast<float>(slice) / static_cast<float>(slices),
                            1.0f - static_cast<float>(stack) / static_cast<float>(stacks)});
        }
    }
    for (int stack = 0; stack < stacks; ++stack) {
        for (int slice = 0; slice < slices; ++slice) {
            // Vertices lie row by row: with 25 columns, stack 1 and slice 2 give 27, and the
            // vertex below it is 52.
            const std::int32_t topLeft = stack * columns + slice;
            const std::int32_t bottomLeft = topLeft + columns;
            // The sphere is centred on the origin, so the sum of two opposite corners points out
            // through the patch.
            const Vector3 outward = data.vertices[static_cast<std::size_t>(topLeft)] +
                                    data.vertices[static_cast<std::size_t>(bottomLeft + 1)];
            data.AddTriangle(topLeft, topLeft + 1, bottomLeft + 1, outward);
            data.AddTriangle(topLeft, bottomLeft + 1, bottomLeft, outward);
        }
    }
    return data.Build();
}

std::shared_ptr<Mesh> PrimitiveMesh::Quad()
{
    MeshData data;
    const Vector3 facing = Vector3::back;
    const std::int32_t bottomLeft = data.AddVertex({-0.5f, -0.5f, 0}, facing, {0, 0});
    const std::int32_t bottomRight = data.AddVertex({0.5f, -0.5f, 0}, facing, {1, 0});
    const std::int32_t topRight = data.AddVertex({0.5f, 0.5f, 0}, facing, {1, 1});
    const std::int32_t topLeft = data.AddVertex({-0.5f, 0.5f, 0}, facing, {0, 1});
    data.AddTriangle(bottomLeft, bottomRight, topRight, facing);
    data.AddTriangle(bottomLeft, topRight, topLeft, facing);
    return data.Build();
}

} // namespace engine
