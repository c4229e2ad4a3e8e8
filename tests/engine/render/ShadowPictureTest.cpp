#include "engine/render/PictureTest.h"
#include "engine/render/PipelineTest.h"

#include "engine/render/PrimitiveMesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/RenderPipelineAsset.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// The active quality level's pipeline settings are this test's own while it runs.
class ShadowPicture : public PipelineTest {
protected:
    ShadowPicture() : PipelineTest({160, 120})
    {
        settings_->shadowDistance = 20.0f;
        settings_->mainLightShadowmapResolution = 1024;
        QualitySettings::SetRenderPipeline(settings_);
    }

    void TearDown() override
    {
        QualitySettings::SetRenderPipeline(saved_);
        PipelineTest::TearDown();
    }

    static Light* AddShadowingSun(const Vector3& eulerAngles)
    {
        AddSun(eulerAngles);
        Light* sun = Light::MainDirectional();
        sun->shadows = LightShadows::Soft;
        sun->shadowStrength = 0.8f;
        return sun;
    }

    const std::shared_ptr<RenderPipelineAsset> saved_ = QualitySettings::renderPipeline();
    const std::shared_ptr<RenderPipelineAsset> settings_ = std::make_shared<RenderPipelineAsset>();
    const std::shared_ptr<Material> lit_ = std::make_shared<Material>("Voxel/Lit");
};

// A turned box and a ball on a floor, the sun low on the left: each throws a soft-edged
// shadow across the floor to the right, away from the light, and the box's side away from the
// light is dark.
TEST_F(ShadowPicture, BoxOnAFloorCastsItsShadowAwayFromTheLight)
{
    AddShadowingSun({30, 70, 0});
    AddCameraLookingAt("Camera", {0, 3.5f, -5}, {0, 0, 0.5f});
    AddMeshObject("Floor", Colored(PrimitiveMesh::Cube(), {0.85f, 0.85f, 0.8f}), lit_, {0, -0.1f, 1})
        ->GetTransform()
        ->SetLocalScale({7, 0.2f, 7});
    AddMeshObject("Box", Colored(PrimitiveMesh::Cube(), {0.9f, 0.45f, 0.2f}), lit_, {0.6f, 0.5f, 0.7f},
                  Quaternion::Euler(0, 25, 0));
    AddMeshObject("Ball", Colored(PrimitiveMesh::Sphere(), {0.3f, 0.6f, 0.95f}), lit_, {-1.2f, 0.45f, 0.3f})
        ->GetTransform()
        ->SetLocalScale(Vector3::one * 0.9f);

    EXPECT_TRUE(MatchesReferencePicture(Render(), "ShadowBoxOnFloor"));
}

// Posts every 4 units along a floor, seen from above one end, with four cascades over the
// first 12 units of the view: the two posts within that distance throw hard shadows to the
// right, the second one's cut off where the distance ends; the posts beyond it throw none.
TEST_F(ShadowPicture, FourCascadesShadowTheViewUpToTheShadowDistanceOnly)
{
    settings_->shadowCascadeCount = 4;
    settings_->shadowDistance = 12.0f;
    AddShadowingSun({35, 80, 0})->shadows = LightShadows::Hard;
    AddCameraLookingAt("Camera", {-2.5f, 7, -4}, {0.5f, 0, 11});
    AddMeshObject("Floor", Colored(PrimitiveMesh::Cube(), {0.85f, 0.85f, 0.8f}), lit_, {0, -0.1f, 14})
        ->GetTransform()
        ->SetLocalScale({8, 0.2f, 34});
    for (int post = 0; post < 7; ++post) {
        AddMeshObject("Post", Colored(PrimitiveMesh::Cube(), {0.9f, 0.45f, 0.2f}), lit_,
                      {0, 0.75f, 1.0f + 4.0f * static_cast<float>(post)})
            ->GetTransform()
            ->SetLocalScale({0.4f, 1.5f, 0.4f});
    }

    EXPECT_TRUE(MatchesReferencePicture(Render(), "ShadowFourCascades"));
}

// Seen from above, a white floor lit by a sun ahead and high, with a box to float over it.
class FloatingBoxShadow : public ShadowPicture {
protected:
    FloatingBoxShadow()
    {
        AddShadowingSun({60, 0, 0});
        camera_->orthographic = true;
        camera_->orthographicSize = 2.0f;
        AddMeshObject("Floor", Colored(PrimitiveMesh::Cube(), Color::white), lit_, {0, -0.1f, 0})
            ->GetTransform()
            ->SetLocalScale({6, 0.2f, 6});
    }

    // How much darker the floor is where the box's shadow falls than in the open.
    int ShadowDepth()
    {
        const Image picture = Render();
        const auto red = [&](const Vector3& world) {
            const Vector3 screen = camera_->View({160, 120}).WorldToScreenPoint(world);
            return static_cast<int>(picture.At(static_cast<int>(screen.x), 119 - static_cast<int>(screen.y))[0]);
        };
        return red({1.5f, 0, 1.1f}) - red({0, 0, 1.1f});
    }

    Camera* camera_ = AddCamera("Camera", {0, 10, 0.5f}, Quaternion::Euler(90, 0, 0));
};

TEST_F(FloatingBoxShadow, RenderersSetNotToCastAndTransparentMaterialsCastNoShadow)
{
    MeshRenderer* box = AddMeshObject("Box", Colored(PrimitiveMesh::Cube(), Color::white), lit_, {0, 1.5f, 0});
    EXPECT_GT(ShadowDepth(), 40);
    box->shadowCastingMode = ShadowCastingMode::Off;
    EXPECT_EQ(0, ShadowDepth());
    box->shadowCastingMode = ShadowCastingMode::On;
    auto glass = std::make_shared<Material>("Voxel/Lit");
    glass->renderQueue = RenderQueue::Transparent;
    box->SetSharedMaterial(glass);
    EXPECT_EQ(0, ShadowDepth());
}

// The box is skinned to one bone that holds it over the floor.
TEST_F(FloatingBoxShadow, SkinnedMeshesCastWhereTheirBonesPutThem)
{
    auto mesh = Colored(PrimitiveMesh::Cube(), Color::white);
    BoneWeight whole;
    whole.weight0 = 1.0f;
    mesh->SetBoneWeights(std::vector<BoneWeight>(mesh->Vertices().size(), whole));
    mesh->SetBindPoses({Matrix4x4::identity});
    GameObject* bone = GameObject::Create("Bone");
    bone->GetTransform()->SetPosition({0, 1.5f, 0});
    auto* skinned = GameObject::Create("Skinned")->AddComponent<SkinnedMeshRenderer>();
    skinned->SetSharedMesh(mesh);
    skinned->SetBones({bone->GetTransform()});
    skinned->SetBounds(Bounds({0, 1.5f, 0}, Vector3::one));
    skinned->SetSharedMaterial(std::make_shared<Material>("Voxel/LitSkinned"));

    EXPECT_GT(ShadowDepth(), 40);
}

} // namespace
} // namespace engine::test
