/*
 * Runs the bone weight reducer on a small hand-made mesh and checks that each vertex ends up bound
 * to a single bone. The source renderer holds the mesh and the target renderer receives the
 * result, which has to be a separate mesh with the same geometry. The weights are picked to cover
 * a clear winner, ties and a winner in the last slot.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/voxel/SkinnedMeshBoneWeightReducer.h"
#include "engine/core/SceneTest.h"

using engine::BoneWeight;

namespace {

class SkinnedMeshBoneWeightReducerTest : public scene_test::SceneTest {};

// A bar of two squares along x, its four columns blended between the bones.
std::shared_ptr<engine::Mesh> TwoBoneBar()
{
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0}});
    mesh->SetUv({{0, 0}, {0, 1}, {0.5f, 0}, {0.5f, 1}, {1, 0}, {1, 1}});
    mesh->SetTriangles({0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5});
    // The third and fourth vertices hold ties (0.4 against 0.4, 0.5 against 0.5), and the fifth
    // has its whole weight in slot 3 behind three zero weights, so a reducer that reads just the
    // first slot would fail.
    mesh->SetBoneWeights({
        BoneWeight{0, 1, 0, 0, 0.7f, 0.3f, 0, 0},
        BoneWeight{0, 1, 0, 0, 0.3f, 0.7f, 0, 0},
        BoneWeight{2, 5, 1, 0, 0.4f, 0.4f, 0.2f, 0.0f},
        BoneWeight{0, 1, 0, 0, 0.5f, 0.5f, 0, 0},
        BoneWeight{0, 0, 0, 3, 0, 0, 0, 1.0f},
        BoneWeight{1, 0, 0, 0, 1.0f, 0, 0, 0},
    });
    mesh->SetBindPoses({engine::Matrix4x4::identity, engine::Matrix4x4::identity});
    return mesh;
}

TEST_F(SkinnedMeshBoneWeightReducerTest, EveryVertexFollowsItsHeaviestBoneEarlierSlotFirst)
{
    auto* source = engine::GameObject::Create("Source")->AddComponent<engine::SkinnedMeshRenderer>();
    const std::shared_ptr<engine::Mesh> bar = TwoBoneBar();
    source->SetSharedMesh(bar);
    auto* target = engine::GameObject::Create("Target")->AddComponent<engine::SkinnedMeshRenderer>();
    auto* reducer = engine::GameObject::Create("Reducer")->AddComponent<Game::SkinnedMeshBoneWeightReducer>();
    engine::FieldList fields(*reducer);
    fields.Get<engine::Ref<engine::SkinnedMeshRenderer>>("_skinnedMeshRenderer") = source;
    fields.Get<engine::Ref<engine::SkinnedMeshRenderer>>("_replaceSkinnedMeshRendererTarget") = target;

    reducer->GenerateSkinnedMesh();

    const engine::Mesh* reduced = target->SharedMesh().get();
    ASSERT_NE(nullptr, reduced);
    // A result that shared the source's mesh object would make the geometry comparisons below pass
    // trivially.
    ASSERT_NE(bar.get(), reduced);
    // The winners by vertex: 0.7 picks bone 0, 0.7 in the second slot picks bone 1, the tie of
    // bones 2 and 5 goes to 2, the tie of 0 and 1 goes to 0, then bones 3 and 1 hold full weight.
    const int bones[] = {0, 1, 2, 0, 3, 1};
    ASSERT_EQ(6u, reduced->BoneWeights().size());
    for (int v = 0; v < 6; ++v) {
        const BoneWeight& weight = reduced->BoneWeights()[v];
        EXPECT_EQ(bones[v], weight.boneIndex0) << v;
        EXPECT_EQ(bones[v], weight.boneIndex1) << v;
        EXPECT_EQ(bones[v], weight.boneIndex2) << v;
        EXPECT_EQ(bones[v], weight.boneIndex3) << v;
        // All four slots name the same bone, so only the sum matters and not how it is split among
        // them.
        EXPECT_EQ(1.0f, weight.weight0 + weight.weight1 + weight.weight2 + weight.weight3) << v;
    }
    EXPECT_EQ(bar->Vertices(), reduced->Vertices());
    EXPECT_EQ(bar->Uv(), reduced->Uv());
    EXPECT_EQ(bar->Triangles(), reduced->Triangles());
    EXPECT_EQ(2u, reduced->BindPoses().size());
    EXPECT_EQ(0.7f, bar->BoneWeights()[0].weight0) << "the source mesh stays as it was";
}

} // namespace
