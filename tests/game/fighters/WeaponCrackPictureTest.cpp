/*
 * Renders a box with the weapon shader at three crack rates and counts its dark pixels, to show
 * that cracks are absent at rate zero and cover more as the rate grows.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/LogCapture.h"
#include "engine/render/Material.h"
#include "engine/render/PipelineTest.h"
#include "engine/render/PrimitiveMesh.h"

namespace {

class WeaponCrackPictureTest : public engine::test::PipelineTest {
protected:
    WeaponCrackPictureTest() : PipelineTest({64, 64}) {}

    // Pixels of a lit white box at the centre of the picture darker than half grey.
    int DarkPixels(float crackRate)
    {
        auto material = std::make_shared<engine::Material>("Weapon/Lit");
        material->SetColor("_BaseColor", engine::Color::white);
        material->SetFloat("_CrackRate", crackRate);
        AddCameraLookingAt("Camera", {0, 0, -3}, engine::Vector3::zero);
        AddSun({30, 20, 0});
        engine::test::AddMeshObject("Box", engine::PrimitiveMesh::Cube(), material, engine::Vector3::zero);
        const engine::Image picture = Render();
        // Clears the scene so that the next call does not render with two cameras, suns and boxes.
        engine::test::DestroyAllSceneObjects();
        int dark = 0;
        // Only the middle 16 by 16 of the 64 by 64 pixels count, 256 at most.
        for (int y = 24; y < 40; ++y) {
            for (int x = 24; x < 40; ++x) {
                dark += picture.At(x, y)[0] < 128 ? 1 : 0;
            }
        }
        return dark;
    }
};

TEST_F(WeaponCrackPictureTest, CracksShowOnlyOnceTheRateRisesAndWidenWithIt)
{
    engine::test::LogCapture log;
    const int intact = DarkPixels(0.0f);
    const int cracked = DarkPixels(0.4f);
    const int broken = DarkPixels(1.1f);
    // The message is evaluated only on failure, when the list has an entry for front() to return.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_EQ(0, intact);
    EXPECT_LT(intact, cracked);
    EXPECT_LT(cracked, broken);
}

} // namespace
