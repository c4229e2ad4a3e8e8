/*
 * Checks two kit overlays on real UI objects, the level complete banner and the sliding finger, by
 * comparing their scales, alphas and positions with values worked out from the curves. The banner
 * moves on with the frames that RunFrame plays, so its tests count frames. The finger gets its
 * time from the argument of ManualUpdate, so its test plays no frame at all. Images and settings
 * are assigned by hand before the first frame or update.
 */
#include "game/hypercasual/LevelComplete.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Image.h"
#include "game/hypercasual/Instruction.h"
#include "tests/engine/ui/UiTest.h"

namespace {

using engine::Vector2;
using engine::ui::Image;
using Vornik::HyperCasual::Instruction;
using Vornik::HyperCasual::LevelComplete;

class LevelCompleteTest : public engine::test::UiTest {
protected:
    Image* AddImage(const std::string& name, engine::Transform* parent)
    {
        return engine::test::AddBox(name, parent, {0, 0}, {400, 200})->GetGameObject()->AddComponent<Image>();
    }

    LevelComplete* AddBanner()
    {
        engine::Canvas* canvas = AddCanvas("Canvas");
        auto* banner = canvas->GetGameObject()->AddComponent<LevelComplete>();
        banner->back = AddImage("Back", canvas->GetTransform());
        banner->main = AddImage("Main", canvas->GetTransform());
        return banner;
    }
};

TEST_F(LevelCompleteTest, TheBannerPopsInOverAFadingGlowOnScaledTime)
{
    LevelComplete* banner = AddBanner();
    RunFrame(1);
    EXPECT_FALSE(banner->main->Enabled()) << "hidden until shown";

    banner->Show();
    EXPECT_FLOAT_EQ(banner->main->GetTransform()->LocalScale().x, 0.0f);
    // 0.3 s at 60 frames a second.
    RunFrames(2, 19);
    // Frames 2 to 19 are 18 frames, and 18 / 60 = 0.3 s. By then the scale is just short of 1, so
    // the two bounds reject both a finished and a barely started pop.
    const float scale = banner->main->GetTransform()->LocalScale().x;
    EXPECT_GT(scale, 0.99f);
    EXPECT_LT(scale, 1.0f);
    // The glow grows towards 1.2 at a rate of 12 a second: 12 x 0.3 = 3.6, which gives about
    // 1.167. Its alpha decays at a rate of 4: 4 x 0.3 = 1.2, which leaves about 0.301.
    EXPECT_NEAR(banner->back->GetTransform()->LocalScale().x, 1.2f * (1.0f - std::exp(-3.6f)), 1e-3f);
    EXPECT_NEAR(banner->back->color.a, std::exp(-1.2f), 1e-3f);

    banner->Hide();
    RunFrame(20);
    EXPECT_FALSE(banner->main->Enabled());
    // Hiding switches the image off but leaves the scale it had reached.
    EXPECT_FLOAT_EQ(banner->main->GetTransform()->LocalScale().x, scale);
}

TEST_F(LevelCompleteTest, WithoutAnimationTheBannerShowsAtFullSizeAndNoGlow)
{
    LevelComplete* banner = AddBanner();
    banner->SetEnableAnimation(false);
    RunFrame(1);
    banner->Show();
    // A single frame has to be enough for full size, where the animated banner starts from scale
    // 0.
    RunFrame(2);
    EXPECT_TRUE(banner->main->Enabled());
    EXPECT_FALSE(banner->back->Enabled());
    EXPECT_FLOAT_EQ(banner->main->GetTransform()->LocalScale().x, 1.0f);
}

TEST_F(LevelCompleteTest, TheFingerEasesOutAndFadesOverEachSlide)
{
    engine::Canvas* canvas = AddCanvas("Canvas");
    auto* instruction = canvas->GetGameObject()->AddComponent<Instruction>();
    engine::GameObject* root = engine::test::AddBox("Root", canvas->GetTransform(), {0, 0}, {10, 10})->GetGameObject();
    instruction->root = root;
    instruction->fingerImage = AddImage("Finger", root->GetTransform());
    instruction->start = {0, 0};
    instruction->end = {100, -200};
    instruction->moveDuration = 1.0f;
    root->SetActive(false);
    // An update under an inactive root must leave the finger at its start.
    instruction->ManualUpdate(0.5f);
    EXPECT_FALSE(instruction->Visible());
    EXPECT_TRUE(RectOf(instruction->fingerImage.Get())->AnchoredPosition() == Vector2(0, 0));

    struct Step {
        float dt;
        Vector2 position;
        float alpha;
    };
    instruction->Show();
    // With t as the part of the slide done, the position covers 1 - (1 - t)^2 of the way and alpha
    // is (1 - t)^2. Half way that is 0.75 and 0.25. At 1.0 s the slide wraps to its start, so 1.25
    // s equals t = 0.25: 0.4375 of the way, alpha 0.5625.
    const Step steps[] = {{0.0f, {0, 0}, 1.0f}, {0.5f, {75, -150}, 0.25f}, {0.5f, {0, 0}, 1.0f}, {0.25f, {43.75f, -87.5f}, 0.5625f}};
    float time = 0.0f;
    for (const Step& step : steps) {
        time += step.dt;
        SCOPED_TRACE(time);
        instruction->ManualUpdate(step.dt);
        EXPECT_TRUE(engine::test::Near(RectOf(instruction->fingerImage.Get())->AnchoredPosition(), step.position));
        EXPECT_NEAR(instruction->fingerImage->color.a, step.alpha, 1e-5f);
    }
    instruction->Hide();
    EXPECT_FALSE(instruction->Visible());
}

} // namespace
