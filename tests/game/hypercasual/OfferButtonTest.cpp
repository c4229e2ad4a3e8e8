/*
 * Tests the purchase and reward buttons, both by calling Fire directly and by scripted touches
 * that go through the input module. The fixture builds a button with its images, each test starts
 * it with a callback that records the firing, and ManualUpdate then refreshes its colours and
 * loading icon. A button fires only while it is neither loading nor pressed. Cases within a loop
 * destroy their button at the end, because the next one is placed on the same spot.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hypercasual/MultiPointerInputModule.h"
#include "game/hypercasual/PurchaseButton.h"
#include "game/hypercasual/RewardButton.h"
#include "game/hypercasual/SoundManager.h"
#include "game/hypercasual/Store.h"
#include "tests/engine/ui/UiTest.h"

namespace {

using engine::ScriptedInput;
using engine::TouchPhase;
using engine::Vector2;
using engine::ui::Image;
using Vornik::HyperCasual::PurchaseButton;
using Vornik::HyperCasual::RewardButton;
using Vornik::HyperCasual::Store;

// The three colours differ in every channel but alpha, so a comparison shows which one was
// applied. The inactive tint is expected as it stands and not multiplied into the base: red has to
// be 0.5, not 0.2 x 0.5 = 0.1.
const engine::Color kBase{0.2f, 0.4f, 0.6f, 1.0f};
const engine::Color kMovie{0.9f, 0.8f, 0.1f, 1.0f};
const engine::Color kInactive{0.5f, 0.5f, 0.5f, 1.0f};

// A centred 300 x 120 button on an overlay canvas of a 1080 x 1920 screen, with a loading icon
// and a movie icon below it, fed through the kit's input module.
class OfferButtonTest : public engine::test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        engine::DeviceInfo::Current().SetTouchSupported(true);
        AddEventSystem()->GetGameObject()->AddComponent<Vornik::HyperCasual::MultiPointerInputModule>();
        canvas_ = AddRaycastCanvas("Canvas");
    }
    void TearDown() override
    {
        // The device info outlives the fixture, so touch support is switched off again for the
        // tests that follow.
        engine::DeviceInfo::Current().SetTouchSupported(false);
        UiTest::TearDown();
    }

    template <typename Button>
    Button* AddButton()
    {
        auto* base = engine::test::AddBox("Button", canvas_->GetTransform(), {0, 0}, {300, 120})
                         ->GetGameObject()
                         ->AddComponent<Image>();
        base->color = kBase;
        auto* button = base->GetGameObject()->template AddComponent<Button>();
        // The references are filled in here, before a test calls ManualStart, because the button
        // works on these images.
        button->baseImage = base;
        button->inactiveColorTint = kInactive;
        button->loadingIcon = AddIcon("Loading", base);
        return button;
    }

    static Image* AddIcon(const std::string& name, Image* parent)
    {
        auto* icon = engine::test::AddBox(name, parent->GetTransform(), {0, 0}, {50, 50})
                         ->GetGameObject()
                         ->AddComponent<Image>();
        // The icon lies over the middle of the button, just where the scripts touch. As it is no
        // raycast target, the touch reaches the base image below.
        icon->raycastTarget = false;
        return icon;
    }

    engine::Canvas* canvas_ = nullptr;
};

TEST_F(OfferButtonTest, APurchaseButtonOverTheStubStoreShowsLoadingAndNeverFires)
{
    auto* store = canvas_->GetGameObject()->AddComponent<Store>();
    store->ManualStart({Store::Item("coins", true)}, {}, false);
    PurchaseButton* button = AddButton<PurchaseButton>();
    // Placed 300 above the centre, the price covers y = 240 to 360 and stays clear of the button,
    // which ends at 60.
    auto* price = engine::test::AddBox("Price", canvas_->GetTransform(), {0, 300}, {300, 120})
                      ->GetGameObject()
                      ->AddComponent<engine::Text>();
    // A leftover text proves that the button overwrites the price with an empty one when the store
    // has none to give.
    price->SetText("stale");
    button->priceText = price;
    std::vector<int> fired;
    button->ManualStart([&fired](int index) { fired.push_back(index); }, store, "coins", 3, nullptr);
    button->ManualUpdate(0.1f);

    EXPECT_EQ(price->GetText(), "");
    EXPECT_TRUE(button->Loading());
    EXPECT_TRUE(button->baseImage->color == kInactive);
    EXPECT_TRUE(button->loadingIcon->GetGameObject()->ActiveSelf());
    // Both ways in are tried while loading, the direct call here and then a touch on the button's
    // centre. Neither may reach the callback.
    button->Fire();
    ScriptedInput script;
    script.Add(1, 0, TouchPhase::Began, {540, 960});
    script.Add(2, 0, TouchPhase::Ended, {540, 960});
    engine::Input::SetScript(script);
    RunFrames(1, 2);
    EXPECT_TRUE(fired.empty());

    // Pressed: still inactive, but the loading icon gives way.
    button->Pressed = true;
    button->ManualUpdate(0.1f);
    EXPECT_FALSE(button->loadingIcon->GetGameObject()->ActiveSelf());
}

TEST_F(OfferButtonTest, ARewardButtonFiresWhenReadyOrFreeAndSpinsWhileLoading)
{
    struct Case {
        bool free;
        bool rewardedReady;
        bool fires;
    };
    // Either condition is enough: a free button needs no loaded ad, and a loaded ad needs no free
    // offer. Only the first case, with neither, is loading.
    for (const Case c : {Case{false, false, false}, Case{false, true, true}, Case{true, false, true}}) {
        SCOPED_TRACE(testing::Message() << "free " << c.free << ", ready " << c.rewardedReady);
        RewardButton* button = AddButton<RewardButton>();
        button->movieIcon = AddIcon("Movie", button->baseImage.Get());
        button->movieIcon->color = kMovie;
        std::vector<int> fired;
        button->ManualStart([&fired](int id) { fired.push_back(id); }, c.free, "", 7, nullptr);
        button->ManualUpdate(c.rewardedReady, 0.125f);

        EXPECT_EQ(button->Free(), c.free);
        EXPECT_EQ(button->Loading(), !c.fires);
        EXPECT_TRUE(button->baseImage->color == (c.fires ? kBase : kInactive));
        EXPECT_TRUE(button->movieIcon->color == (c.fires ? kMovie : kInactive));
        EXPECT_EQ(button->loadingIcon->GetGameObject()->ActiveSelf(), !c.fires);
        const float spun = button->loadingIcon->GetTransform()->LocalRotation().EulerAngles().z;
        // The icon turns at 360 degrees a second while loading: 0.125 s x 360 = 45 degrees. Once
        // the button is ready the icon is hidden and stays unturned.
        EXPECT_NEAR(spun, c.fires ? 0.0f : 45.0f, 1e-3f);

        button->Fire();
        // The callback receives the id given to ManualStart, here 7.
        EXPECT_EQ(fired, c.fires ? std::vector<int>{7} : std::vector<int>{});
        // Firing leaves Pressed to the owner; a pressed button does not fire.
        EXPECT_FALSE(button->Pressed);
        button->Pressed = true;
        button->Fire();
        // The size still counts the first firing, so a second entry would show that Pressed had
        // been ignored.
        EXPECT_EQ(fired.size(), c.fires ? 1u : 0u);
        engine::DestroyImmediate(button->GetGameObject());
    }
}

TEST_F(OfferButtonTest, WithClickAPressThatTurnsIntoADragDoesNotFire)
{
    struct Case {
        float move;
        int fires;
        int dragCallbacks;
    };
    int frame = 0;
    // Both drag callbacks raise the same counter, which is why one drag is expected to give 2.
    for (const Case c : {Case{0, 1, 0}, Case{40, 0, 2}}) {
        SCOPED_TRACE(c.move);
        RewardButton* button = AddButton<RewardButton>();
        int fires = 0;
        int dragCallbacks = 0;
        // The button is free, so it can fire without an update to report a loaded ad.
        button->ManualStart([&fires](int) { ++fires; }, true, "", 0, nullptr);
        button->EnableClick([&](engine::PointerEventData&) { ++dragCallbacks; },
                            [&](engine::PointerEventData&) { ++dragCallbacks; });
        ScriptedInput script;
        script.Add(frame + 1, 0, TouchPhase::Began, {540, 960});
        // The button reaches from x = 390 to 690, so a finger moved by 40 to 580 is still on it.
        // The missing click is therefore due to the drag and not to leaving the button.
        script.Add(frame + 2, 0, TouchPhase::Moved, {540 + c.move, 960});
        script.Add(frame + 3, 0, TouchPhase::Ended, {540 + c.move, 960});
        engine::Input::SetScript(script);
        RunFrames(frame + 1, frame + 3);
        // Input is scripted by frame number and the clock only moves on, so the second case uses
        // frames 4 to 6.
        frame += 3;

        EXPECT_EQ(fires, c.fires);
        EXPECT_EQ(dragCallbacks, c.dragCallbacks);
        // The drag state has to be cleared by the release, or the button would still count as
        // dragged afterwards.
        EXPECT_FALSE(button->Dragging());
        engine::DestroyImmediate(button->GetGameObject());
    }
}

TEST_F(OfferButtonTest, AFiredButtonPlaysItsSoundThroughTheManager)
{
    auto* sounds = canvas_->GetGameObject()->AddComponent<Vornik::SoundManager>();
    sounds->assetRootPath = "Sounds";
    // The root path is set before the manager starts, and the manager starts before it is handed
    // to the button.
    sounds->ManualStart();
    RewardButton* button = AddButton<RewardButton>();
    button->soundName = "Click";
    int fires = 0;
    button->ManualStart([&fires](int) { ++fires; }, true, "", 0, sounds);
    button->ManualUpdate(false, 0.1f);

    button->Fire();

    EXPECT_EQ(1, fires);
    int requested = 0;
    for (const auto& channel : sounds->SeChannels()) {
        // The channel's clip name is compared, so the test depends on the request and not on
        // audible output. A total of one also rules out the same sound on two channels.
        requested += channel->ClipName() == std::optional<std::string>("Click") ? 1 : 0;
    }
    EXPECT_EQ(1, requested);
}

} // namespace
