/*
 * Checks how the mesh data for a voxel's open faces is generated. The tests wake real voxel
 * objects in a scene, describe the neighbours on each side and pass the directions to draw, then
 * compare the resulting lists. They cover placement and index order, the choice between outer and
 * inner coding under both fill modes, and the exceptions for bad input. The map of all voxels
 * belongs to the fixture and stays empty unless a test fills it.
 */
#include "game/voxel/VoxelMeshAttributes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "game/voxel/Cubrit/Voxel.h"

using Cubrit::CbInt3;
using engine::Vector2;
using engine::Vector3;
using Game::DestructibleVoxel;
using Game::NeighborDestructibleVoxels;
using Game::VoxelFaceDirection;
using Game::VoxelInnerFillMode;
using Game::VoxelMeshAttributes;

namespace {

// Expected second uv sets for one quad: v from 2 to 3 marks an outer face, v from 0 to 1 an inner
// one.
const std::vector<Vector2> kOuterUv2 = {Vector2(0, 3), Vector2(1, 3), Vector2(0, 2), Vector2(1, 2)};
const std::vector<Vector2> kInnerUv2 = {Vector2(0, 1), Vector2(1, 1), Vector2(0, 0), Vector2(1, 0)};

class VoxelMeshAttributesTest : public scene_test::SceneTest {
protected:
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Unlit/Color");
    std::shared_ptr<engine::Mesh> cubeMesh = engine::PrimitiveMesh::Cube();
    std::unordered_map<CbInt3, DestructibleVoxel*> allVoxels;

    // A unit-collider voxel with the primitive cube as its mesh, at coord under `parent`; woken once
    // prepared, as a template copy is.
    DestructibleVoxel* MakeVoxel(const std::string& name, const CbInt3& coord, engine::Transform* parent = nullptr)
    {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        // Inactive while components are added, so the voxel does not wake before Prepare has given
        // it its record, mesh and material.
        object->SetActive(false);
        auto* record = object->AddComponent<Cubrit::Voxel>();
        // Set before Prepare takes the record, as the tests later use the voxel's GridIndices as
        // its key in allVoxels.
        record->GridIndices = coord;
        object->AddComponent<engine::MeshFilter>();
        object->AddComponent<engine::MeshRenderer>();
        auto* voxel = object->AddComponent<DestructibleVoxel>();
        voxel->Prepare(record, cubeMesh, material);
        object->SetActive(true);
        return voxel;
    }
};

TEST_F(VoxelMeshAttributesTest, OpenFacesAppendTheirQuadsInListOrderAtTheCubesScaledCorners)
{
    engine::GameObject* parent = engine::GameObject::Create("Body");
    // The scale doubles the unit cube, so its half edge becomes 1, and the local position (1, 0,
    // 0) below becomes x = 2 in the world. The offset (0, 10, 0) passed to the generator then
    // moves the centre to (2, 10, 0).
    parent->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
    DestructibleVoxel* voxel = MakeVoxel("Cube", CbInt3(0, 0, 0), parent->GetTransform());
    voxel->GetTransform()->SetLocalPosition(Vector3(1, 0, 0));
    // Both entries are empty, meaning no neighbour on that side, but they have to exist: a listed
    // direction without an entry is an error.
    const std::unordered_map<VoxelFaceDirection, NeighborDestructibleVoxels> neighbours = {
        {VoxelFaceDirection::Top, {}}, {VoxelFaceDirection::Front, {}}};

    const VoxelMeshAttributes mesh = VoxelMeshAttributes::GenerateFromDirections(
        VoxelInnerFillMode::OnlyGlobal, *voxel, neighbours, allVoxels,
        {VoxelFaceDirection::Top, VoxelFaceDirection::Front}, 0, Vector3(0, 10, 0));

    EXPECT_EQ(8, mesh.VertexCount());
    EXPECT_EQ(4, mesh.TrianglesCont());
    // The second quad repeats the first one's pattern four higher, since Top has already added
    // four vertices.
    EXPECT_EQ((std::vector<std::int32_t>{0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6}), mesh.Triangles);
    const Vector3 up(0, 1, 0), forward(0, 0, 1);
    EXPECT_EQ((std::vector<Vector3>{up, up, up, up, forward, forward, forward, forward}), mesh.Normals);
    // World centre (2, 10, 0), half edge 1: Top starts at (nx, py, pz), Front at (px, py, pz).
    EXPECT_EQ(Vector3(1, 11, 1), mesh.Vertices[0]);
    EXPECT_EQ(Vector3(3, 11, 1), mesh.Vertices[4]);
    // The last corner of Front is diagonal to its first: x falls from 3 to 1 and y from 11 to 9,
    // with z still 1.
    EXPECT_EQ(Vector3(1, 9, 1), mesh.Vertices[7]);
    // Stops the test before the next line would build a range past the end of a shorter uv list.
    ASSERT_GE(cubeMesh->Uv().size(), 8u);
    EXPECT_EQ(std::vector<Vector2>(cubeMesh->Uv().begin(), cubeMesh->Uv().begin() + 8), mesh.Uvs);

    // A start index of 12 shifts the triangle indices, as when this voxel's vertices are appended
    // to a mesh that already holds twelve.
    const VoxelMeshAttributes later = VoxelMeshAttributes::GenerateFromDirections(
        VoxelInnerFillMode::OnlyGlobal, *voxel, neighbours, allVoxels, {VoxelFaceDirection::Front}, 12, Vector3());
    EXPECT_EQ((std::vector<std::int32_t>{12, 13, 14, 13, 15, 14}), later.Triangles);
}

TEST_F(VoxelMeshAttributesTest, FillModeDecidesWhichFacesAreCodedOuter)
{
    DestructibleVoxel* voxel = MakeVoxel("Cube", CbInt3(0, 0, 0));
    DestructibleVoxel* surface = MakeVoxel("Surface", CbInt3(0, 1, 0));
    // An opening of its own makes this a surface voxel; the direction of the opening need not
    // match the face being drawn.
    surface->ApertureFaceDirections = {VoxelFaceDirection::Left};
    DestructibleVoxel* buried = MakeVoxel("Buried", CbInt3(0, -1, 0));
    // Has an opening as well but is left out of allVoxels, which is enough for it not to count as
    // a surface voxel.
    DestructibleVoxel* unlisted = MakeVoxel("Unlisted", CbInt3(1, 0, 0));
    unlisted->ApertureFaceDirections = {VoxelFaceDirection::Left};
    DestructibleVoxel* local = MakeVoxel("Local", CbInt3(0, 0, 1));
    allVoxels = {{surface->GridIndices(), surface}, {buried->GridIndices(), buried}};

    struct Case {
        VoxelInnerFillMode mode;
        DestructibleVoxel* global;
        DestructibleVoxel* local;
        bool outer;
    };
    // With OnlyGlobal a face is outer exactly when it has no global neighbour, and a local one
    // changes nothing. With GlobalAndLocal a face without a global neighbour is outer too. If
    // there is a global one, the face is outer only when no local neighbour remains and the global
    // one is listed in allVoxels with an opening. So surface alone gives outer, while surface with
    // local, buried, or unlisted gives inner.
    const Case cases[] = {
        {VoxelInnerFillMode::OnlyGlobal, nullptr, local, true},
        {VoxelInnerFillMode::OnlyGlobal, surface, nullptr, false},
        {VoxelInnerFillMode::GlobalAndLocal, nullptr, local, true},
        {VoxelInnerFillMode::GlobalAndLocal, surface, nullptr, true},
        {VoxelInnerFillMode::GlobalAndLocal, surface, local, false},
        {VoxelInnerFillMode::GlobalAndLocal, buried, nullptr, false},
        {VoxelInnerFillMode::GlobalAndLocal, unlisted, nullptr, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // The constructor takes the local neighbour first. Neighbours are taken from this record
        // and not from grid positions, so surface can act as the one below although it sits at (0,
        // 1, 0).
        const std::unordered_map<VoxelFaceDirection, NeighborDestructibleVoxels> neighbours = {
            {VoxelFaceDirection::Bottom, NeighborDestructibleVoxels(c.local, c.global)}};
        const VoxelMeshAttributes mesh = VoxelMeshAttributes::GenerateFromDirections(
            c.mode, *voxel, neighbours, allVoxels, {VoxelFaceDirection::Bottom}, 0, Vector3());
        EXPECT_EQ(c.outer ? kOuterUv2 : kInnerUv2, mesh.Uvs2) << "case " << i;
        const std::vector<Vector2> uvs(cubeMesh->Uv().begin(), cubeMesh->Uv().begin() + 4);
        // An inner face still gets four uvs, all default values, so the uv list stays as long as
        // the vertex list.
        EXPECT_EQ(c.outer ? uvs : std::vector<Vector2>(4), mesh.Uvs) << "case " << i;
    }
}

TEST_F(VoxelMeshAttributesTest, MissingNeighbourRecordOrUnknownModeIsThrown)
{
    DestructibleVoxel* voxel = MakeVoxel("Cube", CbInt3(0, 0, 0));
    const std::unordered_map<VoxelFaceDirection, NeighborDestructibleVoxels> neighbours = {
        {VoxelFaceDirection::Top, {}}};
    // Top has a record and Left has none, so the call must fail even though its first direction is
    // valid.
    try {
        VoxelMeshAttributes::GenerateFromDirections(VoxelInnerFillMode::OnlyGlobal, *voxel, neighbours, allVoxels,
                                                    {VoxelFaceDirection::Top, VoxelFaceDirection::Left}, 0, Vector3());
        FAIL() << "a face without a neighbour record went through";
    } catch (const engine::ContentError& error) {
        EXPECT_STREQ("invalid direction", error.what());
    }
    try {
        // The cast forces in a value outside the known modes. This raises a ProgrammingError,
        // whereas the absent record above raises a ContentError.
        VoxelMeshAttributes::GenerateFromDirections(static_cast<VoxelInnerFillMode>(7), *voxel, neighbours, allVoxels,
                                                    {VoxelFaceDirection::Top}, 0, Vector3());
        FAIL() << "an unknown mode went through";
    } catch (const engine::ProgrammingError& error) {
        EXPECT_STREQ("invalid fill mode.", error.what());
    }
}

} // namespace
