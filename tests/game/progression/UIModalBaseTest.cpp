/*
 * Checks how modal windows fade in, hide, tint their backdrop and report close clicks. AddModal
 * assembles a modal in code, wires its fields by name, initializes it and hands it to Owner, whose
 * Update then steps it in the frames that RunFrames plays. Modals of one test share a single
 * input-blocking panel, so one modal's step must not undo what another still needs. Frame numbers
 * run on through a test, each call starting where the last one ended.
 */
#include "game/progression/UIModalBase.h"

#include <gtest/gtest.h>

#include "engine/core/FieldList.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTest.h"

using engine::FieldList;
using engine::GameObject;
using engine::Ref;
using Game::UIModalBase;

namespace {

// Modal windows stepped by a small owner each frame, as the UI manager steps its windows.
class UIModalBaseTest : public engine::test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        canvas_ = AddCanvas("Canvas");
        panel_ = GameObject::CreateUI("BlockInput", canvas_->GetTransform());
        panel_->SetActive(false);
        owner_ = canvas_->GetGameObject()->AddComponent<Owner>();
    }

    // The fields are filled before Initialize, which gets the same panel for each modal. Owner
    // steps the modals in the order of these calls, and the shared panel test relies on that
    // order.
    UIModalBase* AddModal(const std::string& name)
    {
        GameObject* object = GameObject::CreateUI(name, canvas_->GetTransform());
        auto* group = object->AddComponent<engine::CanvasGroup>();
        auto* fader = object->AddComponent<Utilities::CanvasGroupFader>();
        FieldList(*fader).Get<Ref<engine::CanvasGroup>>("_canvasGroup") = group;
        auto* modal = object->AddComponent<UIModalBase>();
        FieldList fields(*modal);
        GameObject* root = GameObject::CreateUI("Root", object->GetTransform());
        root->SetActive(false);
        fields.Get<Ref<GameObject>>("_rootObj") = root;
        fields.Get<Ref<Utilities::CanvasGroupFader>>("_canvasGroupFader") = fader;
        fields.Get<Ref<engine::RawImage>>("_backgroundImage") =
            GameObject::CreateUI("Background", root->GetTransform())->AddComponent<engine::RawImage>();
        std::vector<Ref<Utilities::UIButtonBase>> closers;
        for (const char* closer : {"Close", "Decline"}) {
            GameObject* buttonObject = GameObject::CreateUI(closer, root->GetTransform());
            auto* button = buttonObject->AddComponent<Utilities::UIButtonBase>();
            FieldList(*button).Get<Ref<engine::Button>>("_button") = buttonObject->AddComponent<engine::Button>();
            closers.emplace_back(button);
        }
        fields.Get<std::vector<Ref<Utilities::UIButtonBase>>>("_closeButtonBases") = closers;
        modal->Initialize(panel_);
        owner_->modals.emplace_back(modal);
        return modal;
    }

    static float Alpha(const UIModalBase* modal) { return modal->GetGameObject()->GetComponent<engine::CanvasGroup>()->Alpha(); }

    // Steps its modals in order.
    class Owner : public engine::Behaviour {
    public:
        std::vector<Ref<UIModalBase>> modals;

    protected:
        void Update() override
        {
            for (const auto& modal : modals) {
                modal->ManualUpdate(false);
            }
        }
    };

    engine::Canvas* canvas_ = nullptr;
    GameObject* panel_ = nullptr;
    Owner* owner_ = nullptr;
};

TEST_F(UIModalBaseTest, SharedBlockInputPanelStaysActiveWhileEitherModalFadesIn)
{
    UIModalBase* first = AddModal("First");
    UIModalBase* second = AddModal("Second");
    EXPECT_EQ(0.0f, Alpha(first));

    second->Show({});
    RunFrames(1, 3);
    EXPECT_TRUE(panel_->ActiveSelf()) << "the second fades in although the first, stepped before it, does not";
    first->Show({});
    // At frame 30 the second modal has had 30 steps since its Show but the first has had 27, so
    // the first alone must still hold the panel. Ten more frames let it finish.
    RunFrames(4, 30);
    EXPECT_TRUE(panel_->ActiveSelf()) << "the first still fades in after the second is done";
    RunFrames(31, 40);
    EXPECT_FALSE(panel_->ActiveSelf());
    EXPECT_FLOAT_EQ(1.0f, Alpha(first));
}

TEST_F(UIModalBaseTest, ShowTintsTheBackdropAndImmediateShowSkipsTheFade)
{
    UIModalBase* modal = AddModal("Unlock");
    auto* background = modal->GetTransform()->Find("Root/Background")->GetGameObject()->GetComponent<engine::RawImage>();

    UIModalBase::ShowArgs dark;
    dark.ImmediateShow = true;
    dark.BgColor = engine::Color(0, 0, 0, 0.6f);
    modal->Show(dark);
    EXPECT_TRUE(modal->IsOpening());
    // No frame has run since Show, so an alpha of 1 here cannot come from a fade.
    EXPECT_FLOAT_EQ(1.0f, Alpha(modal));
    EXPECT_EQ(engine::Color(0, 0, 0, 0.6f), background->color);
    RunFrame(1);
    EXPECT_FALSE(panel_->ActiveSelf());

    modal->Hide();
    EXPECT_FALSE(modal->IsOpening());
    // Default arguments have to bring back white, or the tint of the previous show would stay.
    modal->Show({});
    EXPECT_EQ(engine::Color::white, background->color);
    RunFrames(2, 4);
    modal->Hide();
    // Hide came three frames into the fade. A fade left running would have raised the alpha during
    // these 36 frames, so 0 at the end proves that it was stopped.
    RunFrames(5, 40);
    EXPECT_EQ(0.0f, Alpha(modal)) << "hiding ends the fade at once";
    EXPECT_FALSE(panel_->ActiveSelf());
}

TEST_F(UIModalBaseTest, AnyCloseButtonReportsForOneStepUntilReset)
{
    UIModalBase* modal = AddModal("Reward");
    modal->Show({});
    auto* decline = modal->GetTransform()->Find("Root/Decline")->GetGameObject()->GetComponent<engine::Button>();
    // The click is raised between frames: frame 1 is the step that picks it up and frame 2, which
    // has no click, the one that drops it. Decline is second in the list of closers, so the modal
    // has to watch more than the first.
    decline->onClick.Raise();
    RunFrame(1);
    EXPECT_TRUE(modal->IsClickedCloseButton());
    RunFrame(2);
    EXPECT_FALSE(modal->IsClickedCloseButton());
    decline->onClick.Raise();
    RunFrame(3);
    // No step runs between frame 3 and the check, so the reset itself has to clear the report.
    modal->ResetStates();
    EXPECT_FALSE(modal->IsClickedCloseButton()) << "a reset forgets the report";
}

} // namespace
