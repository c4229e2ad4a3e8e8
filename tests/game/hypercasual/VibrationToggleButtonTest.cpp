/*
 * Checks the vibration toggle with its icon, button and two sprites wired up by hand. Make only
 * assembles the parts; ManualStart then takes whether vibration is supported and the initial
 * state, and clicks are simulated by raising the button's event.
 */
#include "game/hypercasual/VibrationToggleButton.h"

#include <gtest/gtest.h>

#include "KitTest.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

using Vornik::HyperCasual::VibrationToggleButton;

namespace {

class VibrationToggleButtonTest : public kit_test::KitTest {
protected:
    VibrationToggleButton* Make()
    {
        engine::GameObject* object = engine::GameObject::CreateUI("Toggle");
        auto* toggle = object->AddComponent<VibrationToggleButton>();
        toggle->icon = object->AddComponent<engine::ui::Image>();
        toggle->button = object->AddComponent<engine::Button>();
        // Both sprites share one texture but are separate objects, so comparing pointers tells
        // which one is shown.
        toggle->onSprite = engine::Sprite::Create(texture_);
        toggle->offSprite = engine::Sprite::Create(texture_);
        return toggle;
    }

    engine::Texture texture_{2, 2};
};

} // namespace

TEST_F(VibrationToggleButtonTest, AClickFlipsTheStateShowsItsSpriteAndIsLatchedUntilReset)
{
    VibrationToggleButton* toggle = Make();
    toggle->ManualStart(true, true);
    EXPECT_EQ(toggle->onSprite.get(), toggle->icon->GetSprite());
    toggle->button->onClick.Raise();
    EXPECT_TRUE(toggle->Clicked);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(toggle->offSprite.get(), toggle->icon->GetSprite());
    // Clicked stays true until the caller clears it, so a click can be picked up later.
    toggle->ResetClicked();
    EXPECT_FALSE(toggle->Clicked);
}

TEST_F(VibrationToggleButtonTest, WithoutSupportTheButtonIsHiddenAndClicksAreNotHeard)
{
    VibrationToggleButton* toggle = Make();
    toggle->ManualStart(false, true);
    EXPECT_FALSE(toggle->GetGameObject()->ActiveSelf());
    // The event is raised directly, so hiding the button does not by itself keep the click away.
    toggle->button->onClick.Raise();
    EXPECT_FALSE(toggle->Clicked);
}
