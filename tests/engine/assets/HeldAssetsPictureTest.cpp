/*
 * Renders pictures of template instances whose meshes, materials, sounds and textures come from
 * resource files. The fixture writes the binary files into a temporary assets root and installs a
 * silent audio output whose clock the test moves by hand. One test follows ownership: a clone must
 * keep its assets alive after its template is gone and let them go when it is destroyed. The other
 * compares drawn material files, one of them broken, with a reference picture.
 */
#include "TemporaryAssetsRoot.h"
#include "engine/assets/MeshFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavBytes.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LogCapture.h"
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
        // The audio system keeps using this member after the constructor returns, so the
        // destructor detaches it before the member is destroyed.
        AudioSystem::SetOutput(&output_);
        const auto cube = Colored(PrimitiveMesh::Cube(), {0.9f, 0.5f, 0.2f});
        root_.Write("Resources/Meshes/Beacon.mesh", MeshFile::Write(*cube));
        // Half a second of tone at 8000 samples a second, which is 4000 samples; the playback
        // check below depends on this length.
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
    // A weak pointer watches the template without keeping it alive.
    const std::weak_ptr<Template> unloadedTemplate = prototype;
    GameObject* clone = Instantiate(*prototype);
    // The unload spares whatever is still held elsewhere, so this pointer must go first or the
    // template would not expire.
    prototype.reset();
    UnloadUnused();
    ASSERT_TRUE(unloadedTemplate.expired());

    // These are weak as well. With shared pointers the test itself would hold the assets, and the
    // checks at the end could not pass.
    const std::weak_ptr<Mesh> mesh = clone->GetComponent<MeshFilter>()->SharedMesh();
    const std::weak_ptr<Material> material = clone->GetComponent<MeshRenderer>()->SharedMaterial();
    auto* source = clone->GetComponent<AudioSource>();
    const std::weak_ptr<AudioClip> clip = source->Clip();
    ASSERT_FALSE(mesh.expired() || material.expired() || clip.expired());
    EXPECT_TRUE(MatchesReferencePicture(Render(), "HeldAssetsBeacon"));
    EXPECT_TRUE(source->IsPlaying());
    output_.Advance(0.75);
    // The clip lasts 0.5 seconds and 0.75 have passed, so a source that still plays has looped.
    // Its position is then 0.75 - 0.5 = 0.25.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(0.25f, source->Time(), 1e-3f);

    // The clone goes at once, not at the end of a frame, so the unload that follows already finds
    // its assets unheld.
    DestroyImmediate(clone);
    UnloadUnused();
    EXPECT_TRUE(mesh.expired());
    EXPECT_TRUE(material.expired());
    EXPECT_TRUE(clip.expired());
}

// A texture and a tint from a material file, and a material whose shader is missing drawn
// in magenta instead of failing the frame.
TEST_F(HeldAssetsPicture, MaterialFilesDrawTheirPropertiesAndABrokenOneDrawsMagenta)
{
    Image checker(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Integer division makes blocks of 2 by 2 pixels: (0, 0) gives 0 and is light, (2, 0)
            // gives 1 and is dark, (2, 2) gives 2 and is light again.
            const bool light = (x / 2 + y / 2) % 2 == 0;
            checker.Set(x, y, light ? Image::Pixel{240, 240, 240, 255} : Image::Pixel{30, 60, 200, 255});
        }
    }
    std::filesystem::create_directories(root_.Path() / "Resources/Textures");
    checker.WritePng(root_.Path() / "Resources/Textures/Checker.png");
    AddCameraLookingAt("Camera", {0, 0, -3}, Vector3::zero);
    // The capture starts before the template is loaded, so it sees the errors logged on the way.
    LogCapture log;

    const auto signs = Resources::Load<Template>("Props/Signs");
    ASSERT_NE(nullptr, signs);
    Instantiate(*signs);

    // The library names the shader file it lacks; the material file names itself.
    ASSERT_EQ(2u, log.errors.size());
    EXPECT_TRUE(log.errors[0].starts_with("shader \"Missing/Shader\"")) << log.errors[0];
    EXPECT_TRUE(log.errors[1].starts_with("Resources/Materials/Broken.mat.json: there is no shader")) << log.errors[1];
    EXPECT_TRUE(MatchesReferencePicture(Render(), "MaterialFilesAndErrorMaterial"));
}

} // namespace
} // namespace engine::test
