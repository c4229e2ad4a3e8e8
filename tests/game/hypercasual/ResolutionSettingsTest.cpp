/*
 * Tests how the render resolution and quality are chosen, applied and learned from measured frame
 * times. The fixture binds the settings to its own screen description, stored state and save
 * counter, so a test sets those fields, makes one call and reads the outcome from the state, the
 * active pipeline preset, the requested resolution or the last log line. ApplyResolution sets a
 * given quality, DownResolution and UpResolution work out a neighbouring one, and
 * TryChangeResolution picks among them by score. The last tests load the preset assets and a hub
 * template. Quality levels and the screen request are global and are put back after each test.
 */
#include "game/hypercasual/ResolutionSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/Screen.h"
#include "game/hypercasual/SoundManager.h"

using Vornik::HyperCasual::ResolutionSettings;

// One quality state, as the steps take it.
struct Quality {
    float dpi = 0.0f;
    int msaa = 1;
    bool shadowCascadeEnabled = false;
};

namespace {

std::shared_ptr<engine::RenderPipelineAsset> Preset(int shadowMap)
{
    auto asset = std::make_shared<engine::RenderPipelineAsset>();
    asset->mainLightShadowmapResolution = shadowMap;
    // Deliberately not 1, so that a test can see ApplyResolution reset it.
    asset->renderScale = 0.7f;
    return asset;
}

// The stored quality state of a settings record, with the learning memory.
struct StoredState {
    float urpDpi = 250.0f;
    int msaa = 1;
    bool shadowCascadeEnabled = false;
    float prevFps = 0.0f;
    float prevUrpDpi = 0.0f;
    int prevMsaa = 0;
    bool prevShadowCascadeEnabled = false;
    float dFpsPerReso = 0.0f;

    ResolutionSettings::Record Record()
    {
        // The record refers to these fields instead of copying them: the tests read the learned
        // values back from the state after a call. The state must therefore outlive the settings'
        // use of it.
        return {urpDpi, msaa, shadowCascadeEnabled, prevFps, prevUrpDpi, prevMsaa, prevShadowCascadeEnabled,
                dFpsPerReso};
    }
};

class ResolutionSettingsTest : public scene_test::SceneTest {
protected:
    ResolutionSettingsTest()
    {
        settings.urpAssets = {Preset(1024), Preset(2048), Preset(4096)};
        // The callbacks are called again on each use, so a test may change the screen or the state
        // at any time after this.
        settings.Bind({[this] { return phone; }, [this] { return std::optional(state.Record()); },
                       [this] { ++saves; }});
        // A rate of 60 / 1 gives 60 frames a second, the same rate the score test passes in.
        engine::DeviceInfo::Current().SetScreenRefreshRate({60, 1});
    }
    ~ResolutionSettingsTest() override
    {
        // Applying a resolution replaces the active preset and requests a screen size, both of
        // which would otherwise last into the next test.
        engine::QualitySettings::SetLevels(savedLevels);
        engine::Screen::ResetResolution();
    }

    std::string LastMessage() const { return log.messages.empty() ? "" : log.messages.back(); }

    // A reference to a component that belongs to its game object, not to the fixture.
    ResolutionSettings& settings =
        *engine::GameObject::Create("SystemService")->AddComponent<ResolutionSettings>();
    ResolutionSettings::Context phone{1080, 2340, 450.0f, 0.0f, false};
    StoredState state;
    int saves = 0;
    // Read while the members are initialised, before a test can change the levels.
    const std::vector<engine::QualityLevel> savedLevels = engine::QualitySettings::Levels();

    // Keeps the log lines, with echo off.
    struct MessageLog {
        MessageLog()
        {
            // Echo is global, so the destructor turns it on again.
            engine::Log::SetEcho(false);
            engine::Log::SetMainThread();
            token = engine::Log::MessageReceived().Subscribe(
                [this](const std::string& text, const std::string&, engine::LogType) { messages.push_back(text); });
        }
        ~MessageLog()
        {
            engine::Log::MessageReceived().Unsubscribe(token);
            engine::Log::SetEcho(true);
        }
        std::vector<std::string> messages;
        engine::Log::MessageEvent::Token token = 0;
    } log;
};

} // namespace

TEST_F(ResolutionSettingsTest, AppliesTheDensityThroughThePresetSuitingTheRenderSize)
{
    // The density asked for is scaled against the physical one, and both sides are rounded up to a
    // multiple of 4. In the first case 1080 x 250 / 450 is 600, while 1300.0001 rounds up to 1301
    // and then to 1304. The preset is the first whose shadow map exceeds the long side, so 1304
    // passes over 1024 and takes 2048.
    const struct {
        ResolutionSettings::Context screen;
        float dpi;
        float reached;
        engine::PixelSize size;
        int shadowMap;
        int index;
    } cases[] = {
        // 2340 x 250/450 is 1300.0001 in single precision.
        {{1080, 2340, 450, 0, false}, 250, 250.0f, {600, 1304}, 2048, 1},
        // The short side is raised to 480 pixels.
        {{1080, 2340, 600, 0, false}, 250, 600.0f * 480 / 1080, {480, 1040}, 2048, 1},
        {{2340, 1080, 600, 0, false}, 250, 600.0f * 480 / 1080, {1040, 480}, 2048, 1},
        // Never denser than the screen.
        {{480, 640, 200, 0, false}, 200, 200, {480, 640}, 1024, 0},
        // The long side before capping at the screen's density picks the preset.
        {{480, 640, 200, 0, false}, 400, 200, {480, 640}, 2048, 1},
        // No shadow map above the long side: the largest.
        {{3000, 5000, 500, 0, false}, 500, 500, {3000, 5000}, 4096, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.physicalWidth << "x" << c.screen.physicalHeight << " at "
                                        << c.screen.physicalDpi << " asking " << c.dpi);
        phone = c.screen;
        // The result is the density really reached. At 600 dpi, asking for 250 would give a short
        // side of 450 pixels. Raising it to 480 gives 600 x 480 / 1080, about 266.7.
        EXPECT_NEAR(c.reached, settings.ApplyResolution(c.dpi, 1, false), 1e-3);
        EXPECT_EQ(c.size, engine::Screen::RequestedResolution());
        const auto& active = engine::QualitySettings::renderPipeline();
        EXPECT_EQ(c.shadowMap, active->mainLightShadowmapResolution);
        EXPECT_EQ(1.0f, active->renderScale);
        // The index appears only in the log. It is -1 when no shadow map was large enough and the
        // largest was taken instead, as with a long side of 5000.
        EXPECT_NE(std::string::npos, LastMessage().find(" index=" + std::to_string(c.index) + " "))
            << LastMessage();
    }
}

TEST_F(ResolutionSettingsTest, SetsSamplesCascadesAndShadowDistanceOnTheChosenPreset)
{
    // A sample count of 3 falls back to 1. Cascades choose between 2 and 1 and also set the
    // default shadow distance, 256 with them and 64 without. An override above 0 replaces that
    // distance, as the 30 in the last case does.
    const struct {
        int msaa;
        bool cascades;
        float overrideDistance;
        int samples;
        int cascadeCount;
        float distance;
    } cases[] = {{4, true, 0, 4, 2, 256}, {2, false, 0, 2, 1, 64}, {3, false, 0, 1, 1, 64}, {1, true, 30, 1, 2, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "msaa " << c.msaa << " cascades " << c.cascades);
        phone.shadowDistanceOverride = c.overrideDistance;
        // The opaque texture follows its own field in the screen description. Tying it to the
        // cascades here merely makes it take both values.
        phone.opaqueTextureEnabled = c.cascades;
        settings.ApplyResolution(250, c.msaa, c.cascades);
        const auto& active = *engine::QualitySettings::renderPipeline();
        EXPECT_EQ(c.samples, active.msaaSampleCount);
        EXPECT_EQ(c.cascadeCount, active.shadowCascadeCount);
        EXPECT_EQ(c.distance, active.shadowDistance);
        EXPECT_EQ(c.cascades, active.supportsCameraOpaqueTexture);
    }
}

TEST_F(ResolutionSettingsTest, AScreenOfNoSizeChangesNothing)
{
    const auto before = engine::QualitySettings::renderPipeline();
    // A zero on either side is enough. The density asked for then comes back unchanged, and
    // neither a screen size nor a preset is set.
    for (const auto& screen : {ResolutionSettings::Context{0, 2340, 450}, ResolutionSettings::Context{1080, 0, 450}}) {
        phone = screen;
        EXPECT_EQ(310.0f, settings.ApplyResolution(310.0f, 1, false));
    }
    EXPECT_EQ(std::nullopt, engine::Screen::RequestedResolution());
    EXPECT_EQ(before, engine::QualitySettings::renderPipeline());
}

TEST_F(ResolutionSettingsTest, NoPresetsIsAConfigurationError)
{
    settings.urpAssets.clear();
    try {
        settings.ApplyResolution(250, 1, false);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        // The message carries the unrounded long side, 2340 x 250 / 450 in single precision.
        EXPECT_EQ(std::string("解像度がありえない: 1300.0001"), error.what());
    }
}

TEST_F(ResolutionSettingsTest, StepsDownAndUpOneSettingAtATime)
{
    // Stepping down gives up cascades first, then halves the samples, and lowers the density last,
    // dividing by 1.1: 440 becomes 400. Stepping up goes the other way: density first, up to the
    // screen's 450, then samples, then cascades if they are allowed. So 440 x 1.1 = 484 stops at
    // 450, and a state at the top stays as it is.
    const struct {
        Quality from;
        bool cascadesAllowed;
        Quality down;
        Quality up;
    } cases[] = {
        {{440, 1, false}, false, {400, 1, false}, {450, 1, false}},
        {{300, 2, true}, true, {300, 2, false}, {330, 2, true}},
        {{450, 2, false}, false, {450, 1, false}, {450, 4, false}},
        {{450, 4, false}, true, {450, 2, false}, {450, 4, true}},
        {{450, 4, false}, false, {450, 2, false}, {450, 4, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.dpi << " dpi, " << c.from.msaa << "x, " << c.from.shadowCascadeEnabled);
        // This field is the permission to use cascades, separate from whether the current state
        // has them on.
        settings.shadowCascadeEnabled = c.cascadesAllowed;
        // The step functions change their arguments in place, so each direction works on its own
        // copy of the starting state.
        Quality down = c.from;
        settings.DownResolution(down.dpi, down.msaa, down.shadowCascadeEnabled);
        EXPECT_NEAR(c.down.dpi, down.dpi, 1e-3);
        EXPECT_EQ(c.down.msaa, down.msaa);
        EXPECT_EQ(c.down.shadowCascadeEnabled, down.shadowCascadeEnabled);
        Quality up = c.from;
        settings.UpResolution(up.dpi, up.msaa, up.shadowCascadeEnabled);
        EXPECT_NEAR(c.up.dpi, up.dpi, 1e-3);
        EXPECT_EQ(c.up.msaa, up.msaa);
        EXPECT_EQ(c.up.shadowCascadeEnabled, up.shadowCascadeEnabled);
    }
}

TEST_F(ResolutionSettingsTest, ScoresAndRounding)
{
    // Samples count with the power 1/8 and cascades add 5 percent: 4^0.125 is about 1.189, which
    // makes the score about 374.6.
    EXPECT_FLOAT_EQ(std::pow(4.0f, 0.125f) * 300 * 1.05f, settings.CalcDpiScore(300, 4, true));
    // 30 of 60 frames a second give 0.5. The density counts only weakly, with the power 0.1 of its
    // share of the screen's 450, so the result is about 0.48.
    EXPECT_FLOAT_EQ(0.5f * std::pow(300.0f / 450.0f, 0.1f), settings.CalcResoScore(30, 300, 1, false, 60));
    for (const auto& [x, rounded] : std::map<int, int>{{600, 600}, {601, 604}, {603, 604}, {604, 604}, {0, 0}}) {
        EXPECT_EQ(rounded, ResolutionSettings::RoundUp4(x)) << x;
    }
}

TEST_F(ResolutionSettingsTest, OnlyAFinitePositiveAverageIsActedOn)
{
    // The average is a frame time in milliseconds. The last value is finite and positive, but 1000
    // / 1e-300 is 1e303 frames a second, which no float can hold.
    for (const double average : {0.0, -16.0, std::nan(""), std::numeric_limits<double>::infinity(), 1e-300}) {
        SCOPED_TRACE(average);
        const StoredState before = state;
        settings.TryChangeResolution(average, false);
        EXPECT_EQ(0, saves);
        EXPECT_EQ(before.prevFps, state.prevFps);
        EXPECT_EQ(before.dFpsPerReso, state.dFpsPerReso);
    }
}

TEST_F(ResolutionSettingsTest, LearnsTheSlopeFromARiseInQualityAndRemembersTheMeasurement)
{
    // In order: the current density, samples and cascades, then the previous frame rate, density,
    // samples and cascades, and last the slope. A frame time of 25 ms means 1000 / 25 = 40 frames
    // a second.
    state = {250, 1, false, 60, 200, 1, false, 0.2f};
    settings.TryChangeResolution(25.0, true);
    // Decayed to 0.1, plus (40 - 60) / (250 - 200) x 0.5.
    EXPECT_NEAR(-0.1f, state.dFpsPerReso, 1e-6);
    EXPECT_EQ(40.0f, state.prevFps);
    // The remembered density is the one the frame rate was measured at, not the one a step may
    // have chosen in the same call.
    EXPECT_EQ(250.0f, state.prevUrpDpi);
    EXPECT_EQ(1, state.prevMsaa);

    // No rise: the slope only decays.
    state.prevUrpDpi = 0;
    // Set back because the first call may have stepped the density down. The frame rate is 40
    // again, equal to the remembered one, so there is no difference to learn from and -0.1 shrinks
    // to -0.05.
    state.urpDpi = 250;
    const float slope = state.dFpsPerReso;
    settings.TryChangeResolution(25.0, true);
    EXPECT_NEAR(slope * 0.5f, state.dFpsPerReso, 1e-6);
}

TEST_F(ResolutionSettingsTest, WithoutWeightsEachChoiceIsEquallyLikely)
{
    // Scores below 1 to this power are 0 in double precision.
    settings.resoScorePower = 1e6f;
    // A fixed seed makes the random choices repeat from run to run, so the shares below do not
    // vary.
    engine::Random::InitState(7);
    for (const bool downOnly : {false, true}) {
        SCOPED_TRACE(downOnly ? "down only" : "any way");
        std::map<std::string, int> chosen;
        const int trials = 600;
        for (int trial = 0; trial < trials; ++trial) {
            // Restored for each trial, as a chosen step alters it. The frame rate is 50 of 60, so
            // the scores stay below 1, and the previous density equals the current one, so no
            // slope is learned.
            state = {300, 2, false, 60, 300, 2, false, 0};
            settings.TryChangeResolution(20.0, downOnly);
            // From this state a step down halves the samples to 1 and a step up raises the density
            // to 330, so one field is enough to recognise each choice.
            chosen[state.msaa == 1 ? "down" : state.urpDpi > 300 ? "up" : "stay"]++;
        }
        const double share = downOnly ? 0.5 : 1.0 / 3.0;
        // The tolerance of 0.07 is 42 of the 600 trials. With three choices, 200 are expected for
        // each.
        EXPECT_NEAR(share, chosen["down"] / double(trials), 0.07);
        EXPECT_NEAR(share, chosen["stay"] / double(trials), 0.07);
        if (downOnly) {
            EXPECT_EQ(0, chosen["up"]);
        } else {
            EXPECT_NEAR(share, chosen["up"] / double(trials), 0.07);
        }
    }
}

TEST_F(ResolutionSettingsTest, ApplyingTheCurrentStateDoesNothing)
{
    // Counted instead of expecting an empty log, as earlier messages are no concern of this test.
    const std::size_t logged = log.messages.size();
    settings.TryApplyResolution(250, 1, false, 60);
    EXPECT_EQ(0, saves);
    EXPECT_EQ(logged, log.messages.size());

    // Only the samples differ from the stored state, and that is enough for one save and one log
    // line. The frame rate is logged with two decimals, so 59.987 reads 59.99.
    settings.TryApplyResolution(250, 2, false, 59.987f);
    EXPECT_EQ(1, saves);
    EXPECT_EQ(2, state.msaa);
    EXPECT_TRUE(LastMessage().starts_with("TryApplyResolution: fps=59.99 dpi: 250 -> 250")) << LastMessage();
    EXPECT_TRUE(LastMessage().ends_with(" aa: 1 -> 2 shadow: false -> false")) << LastMessage();
}

TEST_F(ResolutionSettingsTest, TheShippedPresetsAreDataAssetsWithRisingShadowMaps)
{
    const std::map<std::string, int> presets{{"Low", 1024}, {"Medium", 2048}, {"High", 4096}};
    for (const auto& [name, shadowMap] : presets) {
        const auto preset = engine::Resources::Load<engine::RenderPipelineAsset>("Vornik/Quality/" + name);
        ASSERT_NE(nullptr, preset) << name;
        // The values have to match the assets, because the choice of a preset compares the long
        // side with these shadow map sizes.
        EXPECT_EQ(shadowMap, preset->mainLightShadowmapResolution);
        EXPECT_EQ(name, preset->name);
    }
}

TEST_F(ResolutionSettingsTest, AHubTemplateNamesThePresetsAndTheSoundFolder)
{
    // The asset list is passed in so that the "asset" entries can be resolved to loaded presets
    // while the template is read.
    const std::unique_ptr<engine::Template> hub = engine::Template::Read(R"({ "name": "SystemService",
        "components": [
          { "type": "Vornik::SoundManager", "assetRootPath": "Sounds", "seChannelCount": 6 },
          { "type": "Vornik::HyperCasual::ResolutionSettings", "minVmin": 540, "urpAssets": [
              { "asset": "Vornik/Quality/Low" }, { "asset": "Vornik/Quality/Medium" },
              { "asset": "Vornik/Quality/High" } ] } ],
        "children": [] })", "SystemService.json", &engine::Resources::Assets());
    const auto* read = hub->Root().GetComponent<ResolutionSettings>();
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(540, read->minVmin);
    ASSERT_EQ(3u, read->urpAssets.size());
    // The third entry must be the High preset, which shows that the list keeps the order of the
    // file.
    EXPECT_EQ(4096, read->urpAssets[2]->mainLightShadowmapResolution);
    const auto* sound = hub->Root().GetComponent<Vornik::SoundManager>();
    ASSERT_NE(nullptr, sound);
    EXPECT_EQ("Sounds", sound->assetRootPath);
    EXPECT_EQ(6, sound->seChannelCount);
}
