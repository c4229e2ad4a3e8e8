/*
 * Sets up, without a scene file, the objects and references that the manager needs before it can
 * be initialized. The rig's constructor builds an inactive hierarchy and fills the components'
 * private fields by name through FieldList; Start then activates it and calls Initialize with the
 * arguments. Between those two steps a test can still clear or add references, and afterwards it
 * inspects the result through the rig's public pointers. The helpers for windows, buttons and
 * child boxes work on the same root, so they can also extend the scene from a test.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/assets/Resources.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/behaviours/UI/CanvasGroupFader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTest.h"
#include "game/progression/UIAnnotationPool.h"
#include "game/progression/UIGetCoinAnimationController.h"
#include "game/progression/UIHitAnnotation.h"
#include "game/progression/UIHitAnnotationPool.h"
#include "game/progression/UIHitCountTextController.h"
#include "game/progression/UILoadingWindow.h"
#include "game/progression/UIManager.h"
#include "game/progression/UICharacterSkinSelectWindow.h"
#include "game/progression/UIReinforcementSelectWindow.h"
#include "game/progression/UISlashImage.h"
#include "game/progression/UIToolContainer.h"
#include "game/progression/UIUnlockCharacterSkinWindow.h"
#include "game/progression/UIUnlockIncreaseMoneyWindow.h"
#include "game/progression/UIWeaponSelectWindow.h"
#include "game/progression/UIUnlockMoneyByRewardWindow.h"
#include "game/progression/UIUnlockWeaponWindow.h"

namespace UIManagerTesting {

// A label template whose text is shown as requested: no jitter, fading over a second.
inline std::shared_ptr<engine::Template> PlainLabel(const std::string& type)
{
    // The given type name is spliced into the JSON, so one template text serves both kinds of
    // label. References start with # for an id on the same object, or name a child, with the
    // component after the # where one is meant.
    auto label = engine::Template::Read(R"({ "name": "Label", "components": [
        { "type": "engine::RectTransform", "id": "rect" },
        { "type": ")" + type + R"(", "_rectTransform": { "ref": "#rect" }, "_anchorObj": { "ref": "Anchor" },
          "_text": { "ref": "Anchor#engine::Text" } } ],
      "children": [ { "name": "Anchor", "components": [ { "type": "engine::RectTransform" },
                                                        { "type": "engine::Text" } ] } ] })",
                                        "Label.json", nullptr);
    // The curves are reached through the common base class, so the type passed in has to derive
    // from it; for another type the lookup would have nothing to return.
    engine::FieldList fields(*label->Root().GetComponent<Game::UIAnnotationLabelBase>());
    // Falls from 1 at time 0 to 0 at time 1, so a quarter of the way through it gives 0.75; the
    // translation curve below rises over the same span.
    fields.Get<engine::AnimationCurve>("_fadeAnimationCurve") = engine::AnimationCurve::Linear(0, 1, 1, 0);
    fields.Get<engine::AnimationCurve>("_translationAnimationCurve") = engine::AnimationCurve::Linear(0, 0, 1, 1);
    return label;
}

// The default templates of the tool bar and of every template-made window.
inline Game::UIManagerArgs DefaultArgs()
{
    Game::UIManagerArgs args;
    args.MoneyFunctionEnabled = true;
    // Each template is loaded under its own version key. Initialize refuses to go on when one it
    // checks is missing, so the defaults are complete and a test resets the one it wants to see
    // reported.
    args.ToolContainerPrefab = Game::UIToolContainer::LoadPrefab("v94", false);
    args.CharacterSkinSelectWindowPrefab = Game::UICharacterSkinSelectWindow::LoadPrefab("v83", false);
    args.WeaponSelectWindowPrefab = Game::UIWeaponSelectWindow::LoadPrefab("v65", false);
    args.UnlockCharacterSkinWindowPrefab = Game::UIUnlockCharacterSkinWindow::LoadPrefab("v82", false);
    args.UnlockIncreaseMoneyWindowPrefab = Game::UIUnlockIncreaseMoneyWindow::LoadPrefab("v98", false);
    args.ReinforcementSelectWindowPrefab = Game::UIReinforcementSelectWindow::LoadPrefab("v107", false);
    return args;
}

// The manager's scene part built in code: the main canvas with its raycaster, the label
// pools (nothing dropped at random), the coin burst, the anchors, the block-input panel, the
// loading window, the two scene-placed windows and the player label; the optional prompt, hand
// and line left out.
class UIManagerRig {
public:
    // The coin count goes straight to the coin burst; 0 gives a burst that has nothing to fly and
    // so ends at once.
    explicit UIManagerRig(int coinNum = 3)
    {
        using engine::FieldList;
        using engine::Ref;
        using engine::RectTransform;
        // The label templates are made first because the pools below take their prefabs from them.
        levelLabel_ = PlainLabel("Game::UIAnnotation");
        damageLabel_ = PlainLabel("Game::UIHitAnnotation");
        root = engine::GameObject::CreateUI("MainUI");
        root->AddComponent<engine::CanvasScaler>();
        canvas = root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::GraphicRaycaster>();
        // The root is switched off before the manager is added. Its creation step therefore waits
        // for Start, when all the references set below are in place; run earlier, it would find
        // them empty.
        root->SetActive(false);
        manager = root->AddComponent<Game::UIManager>();
        FieldList fields(*manager);
        fields.Get<Ref<engine::Canvas>>("_mainCanvas") = canvas;
        // The cast is unchecked and relies on CreateUI giving the object a RectTransform.
        fields.Get<Ref<RectTransform>>("_canvasRect") = static_cast<RectTransform*>(root->GetTransform());
        // The two anchors are the parents for what Initialize makes from templates, so tests can
        // tell by the parent which of them an object was put under.
        spawnAnchor = Child("SpawnAnchor");
        spawnAnchorFront = Child("SpawnAnchorFront");
        fields.Get<Ref<RectTransform>>("_spawnAnchor") = spawnAnchor;
        fields.Get<Ref<RectTransform>>("_spawnAnchorFront") = spawnAnchorFront;
        fields.Get<Ref<Game::UIUnlockWeaponWindow>>("_uiUnlockWeaponWindow") = AddWindow<Game::UIUnlockWeaponWindow>("UnlockWeapon");
        // Besides the root and fader that AddWindow wires, this window needs its amount text, a
        // confirm button and a list of closing buttons, here with a single entry.
        rewardMoneyWindow = AddWindow<Game::UIUnlockMoneyByRewardWindow>("RewardMoney");
        FieldList rewardFields(*rewardMoneyWindow);
        rewardAmountText = Child("Amount", rewardMoneyWindow->GetTransform())->GetGameObject()->AddComponent<engine::Text>();
        rewardFields.Get<Ref<engine::Text>>("_moneyAmountText") = rewardAmountText;
        rewardFields.Get<Ref<Utilities::UIButtonBase>>("_confirmButton") = AddButton("Get", rewardMoneyWindow);
        rewardFields.Get<std::vector<Ref<Utilities::UIButtonBase>>>("_closeButtonBases") = {
            AddButton("NoThanks", rewardMoneyWindow)};
        fields.Get<Ref<Game::UIUnlockMoneyByRewardWindow>>("_uiRewardMoneyWindow") = rewardMoneyWindow;

        levelLabels = Child("LevelLabels")->GetGameObject()->AddComponent<Game::UIAnnotationPool>();
        FieldList levelFields(*levelLabels);
        levelFields.Get<Ref<RectTransform>>("_poolParent") = static_cast<RectTransform*>(levelLabels->GetTransform());
        // The pointer leads to the label component but keeps the whole template alive, because it
        // shares ownership with levelLabel_.
        levelFields.Get<std::shared_ptr<Game::UIAnnotation>>("_annotationPrefab") = std::shared_ptr<Game::UIAnnotation>(
            levelLabel_, levelLabel_->Root().GetComponent<Game::UIAnnotation>());
        // Zero keeps chance out of the pool, so one request gives one queued label and tests can
        // compare exact counts.
        levelFields.Get<float>("_scatterableDice") = 0.0f;
        fields.Get<Ref<Game::UIAnnotationPool>>("_uiParticipantLevelAnnotationPool") = levelLabels;

        damageNumbers = Child("DamageNumbers")->GetGameObject()->AddComponent<Game::UIHitAnnotationPool>();
        FieldList damageFields(*damageNumbers);
        damageFields.Get<Ref<RectTransform>>("_poolParent") =
            static_cast<RectTransform*>(damageNumbers->GetTransform());
        // The damage pool follows the same pattern as the level pool, with its own label type and
        // a prefab that shares ownership of damageLabel_.
        damageFields.Get<std::shared_ptr<Game::UIHitAnnotation>>("_hitAnnotationPrefab") =
            std::shared_ptr<Game::UIHitAnnotation>(damageLabel_, damageLabel_->Root().GetComponent<Game::UIHitAnnotation>());
        damageFields.Get<float>("_scatterableDice") = 0.0f;
        fields.Get<Ref<Game::UIHitAnnotationPool>>("_uiHitAnnotationPool") = damageNumbers;

        auto* hitCount = Child("HitCount")->GetGameObject()->AddComponent<Game::UIHitCountTextController>();
        fields.Get<Ref<Game::UIHitCountTextController>>("_uiHitCountTextController") = hitCount;
        fields.Get<Ref<Game::UISlashImage>>("_uiSlashImage") =
            Child("Slash")->GetGameObject()->AddComponent<Game::UISlashImage>();

        blockInputPanel = Child("BlockInput")->GetGameObject();
        fields.Get<Ref<engine::GameObject>>("_blockInputPanel") = blockInputPanel;
        auto* loading = Child("Loading")->GetGameObject()->AddComponent<Game::UILoadingWindow>();
        // The window component sits on the outer object and shows or hides this inner root, so
        // tests have to read the active state here and not on the window itself.
        loadingRoot = Child("Root", loading->GetTransform())->GetGameObject();
        FieldList(*loading).Get<Ref<engine::GameObject>>("_rootObj") = loadingRoot;
        fields.Get<Ref<Game::UILoadingWindow>>("_uiLoadingWindow") = loading;

        coins = Child("Coins")->GetGameObject()->AddComponent<Game::UIGetCoinAnimationController>();
        FieldList coinFields(*coins);
        // The burst refers back to the manager, while the manager gets its reference to the burst
        // further down; both have to be set before Start.
        coinFields.Get<Ref<Game::UIManager>>("_uiManager") = manager;
        coinFields.Get<int>("_coinNum") = coinNum;
        coinFields.Get<Ref<RectTransform>>("_coinParent") = Child("CoinParent");
        // Unlike the labels, the coin comes from the project's resources. The asset must be
        // available to the test, since its root is read right away.
        const auto coin = engine::Resources::Load<engine::Template>("UI/Parts/UICoin");
        coinFields.Get<std::shared_ptr<Game::UICoin>>("_uiCoinPrefab") =
            std::shared_ptr<Game::UICoin>(coin, coin->Root().GetComponent<Game::UICoin>());
        fields.Get<Ref<Game::UIGetCoinAnimationController>>("_coinAnimationController") = coins;

        youLabel = Child("You")->GetGameObject()->AddComponent<engine::ui::Image>();
        fields.Get<Ref<engine::ui::Image>>("_playerAnnotationImage") = youLabel;

        // The camera stands outside the root, so destroying the root leaves it in place. From z
        // -10 it has the world origin in front of it, where the tests put their labels. The
        // manager doesn't know it until a test calls SetCamera.
        engine::GameObject* eye = engine::GameObject::Create("FightCamera");
        eye->GetTransform()->SetPosition({0, 2, -10});
        camera = eye->AddComponent<engine::Camera>();
    }

    using GameObject = engine::GameObject;

    // Runs the manager's creation step, then its Initialize.
    void Start(const Game::UIManagerArgs& args)
    {
        // Activation comes first because it runs the creation step that Initialize builds on. A
        // test that wants to change a reference has to do so before calling this.
        root->SetActive(true);
        manager->Initialize(args);
    }

    // A scene-placed window: a root that fades.
    template <class T>
    T* AddWindow(const std::string& name) const
    {
        // Two levels are needed: the window component stays on the outer object, while the fader
        // and its canvas group sit on the child that is faded. T must have fields named _rootObj
        // and _canvasGroupFader, as they are looked up by name.
        engine::GameObject* object = Child(name)->GetGameObject();
        auto* window = object->AddComponent<T>();
        engine::GameObject* windowRoot = Child("Root", object->GetTransform())->GetGameObject();
        windowRoot->AddComponent<engine::CanvasGroup>();
        auto* fader = windowRoot->AddComponent<Utilities::CanvasGroupFader>();
        engine::FieldList(*fader).Get<engine::Ref<engine::CanvasGroup>>("_canvasGroup") =
            windowRoot->GetComponent<engine::CanvasGroup>();
        engine::FieldList fields(*window);
        fields.Get<engine::Ref<engine::GameObject>>("_rootObj") = windowRoot;
        fields.Get<engine::Ref<Utilities::CanvasGroupFader>>("_canvasGroupFader") = fader;
        return window;
    }

    Utilities::UIButtonBase* AddButton(const std::string& name, engine::Component* window) const
    {
        // A button is a pair on one object: the engine's button and the game's wrapper, which
        // reaches it through its _button field. The wrapper is returned, since that is the type
        // the windows hold.
        engine::GameObject* object = Child(name, window->GetTransform())->GetGameObject();
        auto* toolkit = object->AddComponent<engine::Button>();
        auto* button = object->AddComponent<Utilities::UIButtonBase>();
        engine::FieldList(*button).Get<engine::Ref<engine::Button>>("_button") = toolkit;
        return button;
    }

    // Without a parent the box goes under the root, so the root must exist by then; the
    // constructor creates it before its first call. The boxes are 100 by 100 and share one
    // position, so a test that cares about placement has to move them.
    engine::RectTransform* Child(const std::string& name, engine::Transform* parent = nullptr) const
    {
        return engine::test::AddBox(name, parent ? parent : root->GetTransform(), {0, 0}, {100, 100});
    }

    // These pointers own nothing: the objects belong to the scene. Once a test destroys the root,
    // all of them but the camera point at destroyed objects, so a loop makes a new rig for each
    // pass.
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* spawnAnchor = nullptr;
    engine::RectTransform* spawnAnchorFront = nullptr;
    GameObject* root = nullptr;
    Game::UIManager* manager = nullptr;
    Game::UIAnnotationPool* levelLabels = nullptr;
    Game::UIHitAnnotationPool* damageNumbers = nullptr;
    Game::UIGetCoinAnimationController* coins = nullptr;
    GameObject* blockInputPanel = nullptr;
    GameObject* loadingRoot = nullptr;
    engine::ui::Image* youLabel = nullptr;
    Game::UIUnlockMoneyByRewardWindow* rewardMoneyWindow = nullptr;
    engine::Text* rewardAmountText = nullptr;
    engine::Camera* camera = nullptr;

private:
    // The rig holds its own share of the label templates next to the one in each pool's prefab
    // pointer, so they last at least as long as the rig.
    std::shared_ptr<engine::Template> levelLabel_;
    std::shared_ptr<engine::Template> damageLabel_;
};

} // namespace UIManagerTesting
