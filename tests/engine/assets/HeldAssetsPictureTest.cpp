#include "TemporaryAssetsRoot.h"
#include "engine/assets/MeshFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavBytes.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/render/PictureTest.h"
#include "engine/render/PipelineTest.h"
#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class HeldAssetsPicture : public PipelineTest {
protected:
    HeldAssetsPicture() : PipelineTest({96, 96})
    {
        AudioSystem::SetOutput(&output_);
        const auto cube = Colored(PrimitiveMesh::Cube(), {0.9f, 0.5f, 0.2f});
        root_.Write("Resources/Meshes/Beacon.mesh", MeshFile::Write(*cube));
        root_.Write("Resources/Sounds/Beep.wav", wavbytes::PcmWav(1, 8000, wavbytes::Sine(440, 8000, 0.5)));
    }
    ~HeldAssetsPicture() override { AudioSystem::SetOutput(nullptr); }

    static void UnloadUnused()
    {
        Resources::UnloadUnusedAssets();
        Resources::PumpAsync();
    }

    AudioOutput output_{AudioOutput::Kind::Silent};
    TemporaryAssetsRoot root_{std::filesystem::path(PENMARROW_TESTS_DIR) / "engine/assets/held-fixtures"};
};

TEST_F(HeldAssetsPicture, CloneDrawsAndPlaysAfterItsTemplateIsUnloadedAndFreesItsAssetsWhenDestroyed)
{
    AddSun({50, -30, 0});
    AddCameraLookingAt("Camera", {0, 0, -3}, Vector3::zero);
    auto prototype = Resources::Load<Template>("Props/Beacon");
    ASSERT_NE(nullptr, prototype);
    const std::weak_ptr<Template> unloadedTemplate = prototype;
    GameObject* clone = Instantiate(*prototype);
    prototype.reset();
    UnloadUnused();
    ASSERT_TRUE(unloadedTemplate.expired());

    const std::weak_ptr<Mesh> mesh = clone->GetComponent<MeshFilter>()->SharedMesh();
    const std::weak_ptr<Material> material = clone->GetComponent<MeshRenderer>()->SharedMaterial();
    auto* source = clone->GetComponent<AudioSource>();
    const std::weak_ptr<AudioClip> clip = source->Clip();
    ASSERT_FALSE(mesh.expired() || material.expired() || clip.expired());
    EXPECT_TRUE(MatchesReferencePicture(Render(), "HeldAssetsBeacon"));
    EXPECT_TRUE(source->IsPlaying());
    output_.Advance(0.75);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(0.25f, source->Time(), 1e-3f);

    DestroyImmediate(clone);
    UnloadUnused();
    EXPECT_TRUE(mesh.expired());
    EXPECT_TRUE(material.expired());
    EXPECT_TRUE(clip.expired());
}

} // namespace
} // namespace engine::test
