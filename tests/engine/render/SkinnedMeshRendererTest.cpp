/*
 * Poses skinned meshes with bones and checks the outcome, both as matrices and bounds asked of the
 * renderer and as rendered pixels. CubePerBone makes the mesh and AddSkeleton hangs it on bones
 * under one root, so that bone, bind pose and cube share an index. Each test then moves bones or
 * rewrites the mesh's weights or bind poses, and looks at what the renderer makes of it.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Destroy.h"
#include "engine/core/MathUtil.h"
#include "engine/render/PictureTest.h"
#include "engine/render/PipelineTest.h"
#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::test {
namespace {

// A mesh of one cube per bone, each weighed wholly on its bone, with the bind poses of bones
// resting at the given positions under an unmoved root.
std::shared_ptr<Mesh> CubePerBone(const std::vector<Vector3>& restPositions, float size)
{
    const std::shared_ptr<Mesh> cube = PrimitiveMesh::Cube();
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<BoneWeight> weights;
    std::vector<std::int32_t> triangles;
    std::vector<Matrix4x4> bindPoses;
    for (std::size_t bone = 0; bone < restPositions.size(); ++bone) {
        // The cube's own indices start at 0, so they are shifted by the number of vertices already
        // added.
        const auto first = static_cast<std::int32_t>(vertices.size());
        // Colours follow a grid 32 bones wide: the column sets hue and the row, by integer
        // division, sets shade. Bone 73 is column 9 of row 2, so its hue is 9/31 and its shade
        // 2/15. Both reach 1 at bone 511.
        const float hue = static_cast<float>(bone % 32) / 31.0f;
        const float shade = static_cast<float>(bone / 32) / 15.0f;
        for (std::size_t i = 0; i < cube->Vertices().size(); ++i) {
            // Vertices are stored where they lie at rest, already offset to their bone.
            vertices.push_back(restPositions[bone] + cube->Vertices()[i] * size);
            normals.push_back(cube->Normals()[i]);
            colors.emplace_back(0.3f + 0.7f * hue, 0.35f + 0.5f * shade, 0.9f - 0.6f * hue);
            BoneWeight weight;
            weight.boneIndex0 = static_cast<int>(bone);
            weight.weight0 = 1.0f;
            weights.push_back(weight);
        }
        for (const std::int32_t index : cube->GetTriangles(0)) {
            triangles.push_back(first + index);
        }
        // The inverse of a bone that is only moved is the move back. At rest, bone times bind pose
        // is therefore the identity and the cube stays in place; a bone moved by d carries its
        // cube by d.
        bindPoses.push_back(Matrix4x4::Translate(-restPositions[bone]));
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    mesh->SetBoneWeights(std::move(weights));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetBindPoses(std::move(bindPoses));
    mesh->RecalculateBounds();
    mesh->MarkDynamic();
    return mesh;
}

// Holds plain pointers to objects in the scene and does not own them. AddSkeleton fills the bones
// in the order of the mesh's bind poses.
struct Skeleton {
    SkinnedMeshRenderer* renderer = nullptr;
    std::vector<Transform*> bones;
};

// The bones are children of a root left at the origin, so their local positions equal the rest
// positions that the bind poses assume. The root object carries the renderer and is also its root
// bone.
Skeleton AddSkeleton(const std::vector<Vector3>& restPositions, float cubeSize)
{
    GameObject* root = GameObject::Create("Body");
    Skeleton skeleton;
    for (std::size_t i = 0; i < restPositions.size(); ++i) {
        Transform* bone = GameObject::Create("Bone" + std::to_string(i), root->GetTransform())->GetTransform();
        bone->SetLocalPosition(restPositions[i]);
        skeleton.bones.push_back(bone);
    }
    skeleton.renderer = root->AddComponent<SkinnedMeshRenderer>();
    skeleton.renderer->SetSharedMesh(CubePerBone(restPositions, cubeSize));
    skeleton.renderer->SetBones(skeleton.bones);
    skeleton.renderer->SetRootBone(root->GetTransform());
    skeleton.renderer->SetSharedMaterial(std::make_shared<Material>("Voxel/LitSkinned"));
    return skeleton;
}

class SkinnedMeshPicture : public PipelineTest {
protected:
    // Twice as wide as high, like the 32 x 16 grid of cubes it shows.
    SkinnedMeshPicture() : PipelineTest({192, 96}) {}
};

// 32 x 16 cubes, one bone each, rippled by moving and turning their bones; then the bind
// poses are rewritten with one zero among them, which leaves a gap in the third row.
TEST_F(SkinnedMeshPicture, FiveHundredTwelveBonesPoseTheirCubesAndAZeroBindPoseHidesOne)
{
    constexpr int kColumns = 32;
    constexpr int kRows = 16;
    constexpr float kSpacing = 0.25f;
    // Bone 73: row 2, column 9, both counted from zero. Rows are laid out upward, so this is the
    // third from the bottom.
    constexpr int kHiddenBone = 2 * kColumns + 9;
    std::vector<Vector3> rest;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Subtracting half of the last index centres the grid on the origin: x runs from
            // -3.875 to 3.875 and y from -1.875 to 1.875.
            rest.emplace_back((column - (kColumns - 1) * 0.5f) * kSpacing, (row - (kRows - 1) * 0.5f) * kSpacing, 0);
        }
    }
    AddSun({35, -25, 0});
    Camera* camera = AddCameraLookingAt("Camera", {0, -2.5f, -7}, Vector3::zero);
    camera->fieldOfView = 45;
    Skeleton skeleton = AddSkeleton(rest, 0.2f);
    ASSERT_EQ(skeleton.renderer->BoneCount(), 512);
    for (std::size_t i = 0; i < skeleton.bones.size(); ++i) {
        // The phase differs from cube to cube along both axes, so a cube that took its neighbour's
        // matrix would stand out in the picture.
        const float phase = rest[i].x * 1.6f + rest[i].y * 0.8f;
        skeleton.bones[i]->SetLocalPosition(rest[i] + Vector3(0, 0, 0.35f * std::sin(phase)));
        skeleton.bones[i]->SetLocalRotation(Quaternion::Euler(40 * std::cos(phase), 0, 25 * std::sin(phase)));
    }
    // Drawn once with the bind poses intact, so the second render has to pick up the rewritten
    // ones and not reuse what this one prepared.
    Render();

    std::vector<Matrix4x4> bindPoses = skeleton.renderer->SharedMesh()->BindPoses();
    // A zero matrix sends all of the cube's vertices to one point, which leaves its triangles
    // without area.
    bindPoses[kHiddenBone] = Matrix4x4::zero;
    skeleton.renderer->SharedMesh()->SetBindPoses(std::move(bindPoses));

    EXPECT_TRUE(MatchesReferencePicture(Render(), "SkinnedCubeGrid"));
}

// The orthographic view spans -1 to 1 over 16 pixels, so a pixel is 0.125 units wide. With a black
// background and white ambient light, a red value other than 0 means that the cube covers the
// pixel.
class SkinnedMeshDraw : public PipelineTest {
protected:
    SkinnedMeshDraw() : PipelineTest({16, 16})
    {
        Camera* camera = AddCamera("Camera", {0, 0, -5}, Quaternion::identity);
        camera->orthographic = true;
        camera->orthographicSize = 1.0f;
        camera->backgroundColor = Color::black;
        RenderSettings::SetAmbientLight(Color::white);
    }
};

// One cube whose vertices weigh a quarter on each of four bones: it sits at the mean of
// their offsets, and a zero bind pose among them pulls it that quarter toward the origin.
TEST_F(SkinnedMeshDraw, FourWeightsBlendTheirBones)
{
    Skeleton skeleton = AddSkeleton({Vector3::zero}, 0.5f);
    std::shared_ptr<Mesh> mesh = skeleton.renderer->SharedMesh();
    // Bone indices 0 to 3 come first, then their weights, which add up to 1.
    std::vector<BoneWeight> weights(mesh->BoneWeights().size(), BoneWeight{0, 1, 2, 3, 0.25f, 0.25f, 0.25f, 0.25f});
    mesh->SetBoneWeights(std::move(weights));
    mesh->SetBindPoses({Matrix4x4::identity, Matrix4x4::identity, Matrix4x4::identity, Matrix4x4::identity});
    std::vector<Transform*> bones;
    // The mean offset is 2.4 / 4 = 0.6. The cube reaches 0.25 to each side, so it covers x from
    // 0.35 to 0.85, with column 12 inside and column 8 outside.
    for (const float x : {2.4f, 0.0f, 0.0f, 0.0f}) {
        bones.push_back(GameObject::Create("Bone")->GetTransform());
        bones.back()->SetPosition({x, 0, 0});
    }
    skeleton.renderer->SetBones(bones);
    // Columns 12 and 13 span x 0.5 .. 0.75; column 8 spans 0 .. 0.125.
    Image image = Render();
    EXPECT_NE(image.At(12, 8)[0], 0);
    EXPECT_EQ(image.At(8, 8)[0], 0);

    // A zero bind pose on the moved bone leaves three quarters of each vertex at the origin.
    mesh->SetBindPoses({Matrix4x4::zero, Matrix4x4::identity, Matrix4x4::identity, Matrix4x4::identity});
    // Scaled to three quarters about the origin, the cube now covers x from -0.1875 to 0.1875, so
    // the two columns swap roles.
    image = Render();
    EXPECT_EQ(image.At(12, 8)[0], 0);
    EXPECT_NE(image.At(8, 8)[0], 0);
}

class SkinnedMeshRendererTest : public SceneObjectsTest {};

TEST_F(SkinnedMeshRendererTest, SkinMatricesAreBoneTimesBindPoseAndZeroWithoutEither)
{
    Skeleton skeleton = AddSkeleton({Vector3::zero, Vector3::right, Vector3::up}, 0.5f);
    // Each bone stands for one case: bone 0 has all it needs, bone 1 is destroyed, and bone 2
    // loses its bind pose.
    skeleton.bones[0]->SetPosition({1, 2, 3});
    DestroyImmediate(skeleton.bones[1]->GetGameObject());
    std::vector<Matrix4x4> bindPoses = skeleton.renderer->SharedMesh()->BindPoses();
    // Two bind poses now serve three bones. The renderer must still return three matrices, one for
    // each bone.
    bindPoses.pop_back();
    skeleton.renderer->SharedMesh()->SetBindPoses(bindPoses);

    const std::vector<Matrix4x4> matrices = skeleton.renderer->SkinMatrices();
    ASSERT_EQ(matrices.size(), 3u);
    EXPECT_EQ(matrices[0], skeleton.bones[0]->LocalToWorldMatrix() * bindPoses[0]);
    EXPECT_TRUE(matrices[1].Equals(Matrix4x4::zero)) << "destroyed bone";
    EXPECT_TRUE(matrices[2].Equals(Matrix4x4::zero)) << "no bind pose";
    // The destroyed bone keeps its slot as null, so the bones after it keep the indices that the
    // weights refer to.
    EXPECT_EQ(skeleton.renderer->Bones()[1], nullptr);
}

TEST_F(SkinnedMeshRendererTest, BoundsAreTheCallersLocalToTheRootBoneOrInTheWorld)
{
    Skeleton skeleton = AddSkeleton({Vector3::zero}, 1.0f);
    GameObject* root = GameObject::Create("Root");
    root->GetTransform()->SetPosition({5, 0, 0});
    skeleton.renderer->SetRootBone(root->GetTransform());
    // Bounds takes a centre and a full size, so a size of 2 gives extents of 1. The centre (0, 1,
    // 0) is local to the root bone at x = 5 and comes out at (5, 1, 0).
    skeleton.renderer->SetLocalBounds(Bounds(Vector3::up, Vector3::one * 2));
    // Bones moving away leave the bounds where they were set.
    skeleton.bones[0]->SetPosition({-50, 0, 0});
    EXPECT_EQ(skeleton.renderer->GetBounds().center, Vector3(5, 1, 0));
    EXPECT_EQ(skeleton.renderer->GetBounds().extents, Vector3::one);

    // These are world bounds: the centre comes back as given, without the root bone's offset of 5.
    skeleton.renderer->SetBounds(Bounds(Vector3(0, 0, 9), Vector3::one * 1000));
    EXPECT_EQ(skeleton.renderer->GetBounds().center, Vector3(0, 0, 9));
    EXPECT_EQ(skeleton.renderer->GetBounds().extents, Vector3::one * 500);
}

} // namespace
} // namespace engine::test
