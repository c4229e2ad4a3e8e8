/*
 * Draws simple shapes with the built-in shaders into an offscreen target and compares the pixels
 * with stored reference pictures. Each test clears the target, builds its geometry, sets the
 * shader's uniforms, draws, and only then reads the pixels back. The small matrix helpers and the
 * box builder supply the input for the lit test, so a change to any of them changes that picture.
 */
#include "engine/render/IndexBuffer.h"
#include "engine/render/OffscreenRenderTest.h"
#include "engine/render/PictureTest.h"
#include "engine/render/TexturedQuad.h"
#include "engine/render/Texture2D.h"
#include "engine/render/VertexArray.h"
#include "engine/render/VertexBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace engine::test {
namespace {

using Matrix = std::array<float, 16>;

// Matrices are stored column by column, so the element at a row and column is at column * 4 + row.
// The product applies b first and then a to a column vector.
Matrix Multiply(const Matrix& a, const Matrix& b)
{
    Matrix product{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            for (int k = 0; k < 4; ++k) {
                product[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
            }
        }
    }
    return product;
}

// The sine sits in the second column, so a positive angle turns +y towards +z; 90 degrees takes
// (0, 1, 0) to (0, 0, 1).
Matrix RotationX(float degrees)
{
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return {1, 0, 0, 0, 0, std::cos(r), std::sin(r), 0, 0, -std::sin(r), std::cos(r), 0, 0, 0, 0, 1};
}

// Here the minus sign is in the first column, so a positive angle turns +z towards +x.
Matrix RotationY(float degrees)
{
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(r), 0, -std::sin(r), 0, 0, 1, 0, 0, std::sin(r), 0, std::cos(r), 0, 0, 0, 0, 1};
}

Matrix Scale(float x, float y, float z)
{
    return {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
}

class BuiltInShaderPicture : public OffscreenRenderTest {
protected:
    void SetUp() override
    {
        glClearColor(0.1f, 0.12f, 0.15f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};

TEST_F(BuiltInShaderPicture, UnlitColorFillsATriangleWithItsColor)
{
    // The right angle sits bottom-left, so a picture upside down or mirrored shows.
    const float vertices[] = {-0.8f, -0.8f, 0, 0.8f, -0.8f, 0, -0.8f, 0.8f, 0};
    const VertexBuffer buffer(vertices);
    VertexArray triangle;
    triangle.SetAttribute(VertexAttribute::Position, buffer, 3, 3, 0);
    const ShaderProgram shader = LoadShader("Unlit/Color");
    shader.SetVector4("_Color", std::array<float, 4>{0.2f, 0.6f, 1.0f, 1.0f});
    // With both matrices the identity, the vertex positions are already clip coordinates.
    shader.SetMatrix4("u_ModelMatrix", kIdentityMatrix);
    shader.SetMatrix4("u_ViewProjection", kIdentityMatrix);

    triangle.DrawTriangles(3);

    EXPECT_TRUE(MatchesReferencePicture(context_.ReadPixels(), "UnlitColorTriangle"));
}

TEST_F(BuiltInShaderPicture, UnlitTextureShowsATintedCheckerWithPointFiltering)
{
    // Black and white cells, the top-left one red to show the orientation.
    Image checker(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::uint8_t shade = (x + y) % 2 == 0 ? 255 : 0;
            checker.Set(x, y, {shade, shade, shade, 255});
        }
    }
    checker.Set(0, 0, {255, 0, 0, 255});
    const Texture2D texture(checker, TextureFilter::Point, TextureWrap::Clamp);

    DrawTexturedQuad(LoadShader("Unlit/Texture"), texture, 0.875f, 1.0f, {1.0f, 0.9f, 0.6f, 1.0f});

    EXPECT_TRUE(MatchesReferencePicture(context_.ReadPixels(), "UnlitTextureChecker"));
}

// A unit box, four vertices a face: position, normal, colour.
struct Box {
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
};

// Builds six faces of four vertices, ten floats each. Corners are not shared between faces,
// because each face needs its own flat normal. That gives 24 vertices and 36 indices.
Box MakeBox(std::array<float, 4> color)
{
    Box box;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            std::array<float, 3> normal{}, u{}, v{};
            normal[axis] = side;
            // The two edge directions are the axes after this one, wrapping round: for axis 2 they
            // are 0 and 1. They do not flip with side, so opposite faces wind opposite ways when
            // seen from outside.
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            // The index of this face's first vertex, taken before its corners are added. For the
            // second face 40 floats are stored, so it is 4 and the indices become 4, 5, 6, 4, 6,
            // 7.
            const auto first = static_cast<std::uint32_t>(box.vertices.size() / 10);
            for (const auto& [du, dv] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
                for (int i = 0; i < 3; ++i) {
                    box.vertices.push_back(0.5f * normal[i] + du * u[i] + dv * v[i]);
                }
                box.vertices.insert(box.vertices.end(), normal.begin(), normal.end());
                box.vertices.insert(box.vertices.end(), color.begin(), color.end());
            }
            for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
                box.indices.push_back(first + corner);
            }
        }
    }
    return box;
}

TEST_F(BuiltInShaderPicture, VoxelLitShadesEachFaceOfABoxByTheLight)
{
    const Box box = MakeBox({0.95f, 0.55f, 0.2f, 1.0f});
    const VertexBuffer vertexBuffer(box.vertices);
    const IndexBuffer indexBuffer(box.indices);
    VertexArray mesh;
    // The numbers are the component count, the floats per vertex and the offset in floats. They
    // must match the order in which MakeBox writes: position at 0, normal at 3, colour at 6.
    mesh.SetAttribute(VertexAttribute::Position, vertexBuffer, 3, 10, 0);
    mesh.SetAttribute(VertexAttribute::Normal, vertexBuffer, 3, 10, 3);
    mesh.SetAttribute(VertexAttribute::Color, vertexBuffer, 4, 10, 6);
    mesh.SetIndices(indexBuffer);

    const ShaderProgram shader = LoadShader("Voxel/Lit");
    // The box is flattened first, then turned about y, then tipped about x. Scaling after the
    // turns would skew it.
    shader.SetMatrix4("u_ModelMatrix", Multiply(RotationX(-25), Multiply(RotationY(35), Scale(1.0f, 0.6f, 1.0f))));
    // A plain scale gives no perspective. The flattened box's corners are about 0.77 from its
    // centre, so at 0.9 they stay inside the clip volume.
    shader.SetMatrix4("u_ViewProjection", Scale(0.9f, 0.9f, 0.9f));
    shader.SetVector3("u_LightDirection", std::array<float, 3>{0.3f, -0.8f, 0.5f});
    shader.SetVector3("u_LightColor", std::array<float, 3>{0.8f, 0.8f, 0.75f});
    shader.SetVector3("u_AmbientColor", std::array<float, 3>{0.25f, 0.25f, 0.3f});
    // The faces are drawn in axis order, not by distance, so without the depth test a far face
    // could cover a near one.
    glEnable(GL_DEPTH_TEST);

    mesh.DrawIndexedTriangles(indexBuffer.Count());

    EXPECT_TRUE(MatchesReferencePicture(context_.ReadPixels(), "VoxelLitBox"));
}

} // namespace
} // namespace engine::test
