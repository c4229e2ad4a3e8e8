/*
 * Checks that the active quality level decides which render pipeline asset is in use, and that the
 * screen remembers a requested resolution until it is reset. Both keep their state in static
 * members shared by the whole process. The quality tests therefore run on a fixture that saves the
 * levels and puts them back, while the screen test ends by resetting its own request. Refused
 * values must throw and leave the earlier state as it was.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/ProgrammingError.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class QualitySettingsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The list goes back before the index, because an index is checked against the current
        // levels and setting a shorter list can move the active one.
        QualitySettings::SetLevels(saved_);
        QualitySettings::SetQualityLevel(savedLevel_);
    }

    static std::shared_ptr<RenderPipelineAsset> Asset(int shadowmapResolution)
    {
        auto asset = std::make_shared<RenderPipelineAsset>();
        asset->mainLightShadowmapResolution = shadowmapResolution;
        return asset;
    }

    const std::vector<QualityLevel> saved_ = QualitySettings::Levels();
    const int savedLevel_ = QualitySettings::GetQualityLevel();
};

TEST_F(QualitySettingsTest, StartsWithOneDefaultLevelDrawingPlainly)
{
    // Holds as long as nothing earlier in the process has left other levels behind, which is why
    // the fixture restores them.
    ASSERT_EQ(QualitySettings::names(), std::vector<std::string>{"Default"});
    const RenderPipelineAsset& asset = *QualitySettings::renderPipeline();
    EXPECT_EQ(asset.renderScale, 1.0f);
    EXPECT_EQ(asset.msaaSampleCount, 1);
    EXPECT_FALSE(asset.supportsCameraOpaqueTexture);
}

TEST_F(QualitySettingsTest, TheActiveLevelsAssetIsTheRenderPipeline)
{
    const auto low = Asset(1024);
    const auto high = Asset(4096);
    QualitySettings::SetLevels({{"Low", low}, {"Medium", Asset(2048)}, {"High", high}});
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));

    QualitySettings::SetQualityLevel(2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(QualitySettings::renderPipeline(), high);
    // Three levels allow 0 to 2, so 3 is the first refused, and level 2 has to stay active after
    // the throw.
    EXPECT_THROW(QualitySettings::SetQualityLevel(3), ProgrammingError);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);

    // Making an asset the render pipeline gives it to the active level alone.
    QualitySettings::SetRenderPipeline(low);
    EXPECT_EQ(QualitySettings::Levels()[2].renderPipeline, low);
    EXPECT_NE(QualitySettings::Levels()[1].renderPipeline, low);

    // Level 2 was active and does not exist in a list of one, so the active level falls back to 0.
    QualitySettings::SetLevels({{"Only", high}});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    // At least one level must remain, as there would otherwise be no active one to take an asset
    // from.
    EXPECT_THROW(QualitySettings::SetLevels({}), ProgrammingError);
}

TEST(Screen, KeepsTheRequestedResolutionUntilReset)
{
    Screen::SetResolution(604, 1312, true);
    EXPECT_EQ(Screen::RequestedResolution(), (PixelSize{604, 1312}));
    EXPECT_TRUE(Screen::fullScreen());
    // A width of zero is refused before anything is stored, so the request for 604 by 1312 still
    // stands.
    EXPECT_THROW(Screen::SetResolution(0, 1312, false), ProgrammingError);
    EXPECT_EQ(Screen::RequestedResolution(), (PixelSize{604, 1312}));
    Screen::ResetResolution();
    // No request is an empty optional, which keeps it apart from any real size.
    EXPECT_EQ(Screen::RequestedResolution(), std::nullopt);
}

} // namespace
} // namespace engine
