#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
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
#include "game/progression/UISlashImage.h"

namespace UIManagerTesting {

// A label template whose text is shown as requested: no jitter, fading over a second.
inline std::shared_ptr<engine::Template> PlainLabel(const std::string& type)
{
    auto label = engine::Template::Read(R"({ "name": "Label", "components": [
        { "type": "engine::RectTransform", "id": "rect" },
        { "type": ")" + type + R"(", "_rectTransform": { "ref": "#rect" }, "_anchorObj": { "ref": "Anchor" },
          "_text": { "ref": "Anchor#engine::Text" } } ],
      "children": [ { "name": "Anchor", "components": [ { "type": "engine::RectTransform" },
                                                        { "type": "engine::Text" } ] } ] })",
                                        "Label.json", nullptr);
    engine::FieldList fields(*label->Root().GetComponent<Game::UIAnnotationLabelBase>());
    fields.Get<engine::AnimationCurve>("_fadeAnimationCurve") = engine::AnimationCurve::Linear(0, 1, 1, 0);
    fields.Get<engine::AnimationCurve>("_translationAnimationCurve") = engine::AnimationCurve::Linear(0, 0, 1, 1);
    return label;
}

// The manager's scene part built in code: the main canvas with its raycaster, the label
// pools (nothing dropped at random), the coin burst, the anchors, the block-input panel, the
// loading window and the player label; the optional prompt, hand and line left out.
class UIManagerRig {
public:
    explicit UIManagerRig(int coinNum = 3)
    {
        using engine::FieldList;
        using engine::Ref;
        using engine::RectTransform;
        levelLabel_ = PlainLabel("Game::UIAnnotation");
        damageLabel_ = PlainLabel("Game::UIHitAnnotation");
        root = engine::GameObject::CreateUI("MainUI");
        root->AddComponent<engine::CanvasScaler>();
        canvas = root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::GraphicRaycaster>();
        root->SetActive(false);
        manager = root->AddComponent<Game::UIManager>();
        FieldList fields(*manager);
        fields.Get<Ref<engine::Canvas>>("_mainCanvas") = canvas;
        fields.Get<Ref<RectTransform>>("_canvasRect") = static_cast<RectTransform*>(root->GetTransform());
        fields.Get<Ref<RectTransform>>("_spawnAnchor") = Child("SpawnAnchor");
        fields.Get<Ref<RectTransform>>("_spawnAnchorFront") = Child("SpawnAnchorFront");

        levelLabels = Child("LevelLabels")->GetGameObject()->AddComponent<Game::UIAnnotationPool>();
        FieldList levelFields(*levelLabels);
        levelFields.Get<Ref<RectTransform>>("_poolParent") = static_cast<RectTransform*>(levelLabels->GetTransform());
        levelFields.Get<std::shared_ptr<Game::UIAnnotation>>("_annotationPrefab") = std::shared_ptr<Game::UIAnnotation>(
            levelLabel_, levelLabel_->Root().GetComponent<Game::UIAnnotation>());
        levelFields.Get<float>("_scatterableDice") = 0.0f;
        fields.Get<Ref<Game::UIAnnotationPool>>("_uiParticipantLevelAnnotationPool") = levelLabels;

        damageNumbers = Child("DamageNumbers")->GetGameObject()->AddComponent<Game::UIHitAnnotationPool>();
        FieldList damageFields(*damageNumbers);
        damageFields.Get<Ref<RectTransform>>("_poolParent") =
            static_cast<RectTransform*>(damageNumbers->GetTransform());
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
        loadingRoot = Child("Root", loading->GetTransform())->GetGameObject();
        FieldList(*loading).Get<Ref<engine::GameObject>>("_rootObj") = loadingRoot;
        fields.Get<Ref<Game::UILoadingWindow>>("_uiLoadingWindow") = loading;

        coins = Child("Coins")->GetGameObject()->AddComponent<Game::UIGetCoinAnimationController>();
        FieldList coinFields(*coins);
        coinFields.Get<Ref<Game::UIManager>>("_uiManager") = manager;
        coinFields.Get<int>("_coinNum") = coinNum;
        coinFields.Get<Ref<RectTransform>>("_coinParent") = Child("CoinParent");
        fields.Get<Ref<Game::UIGetCoinAnimationController>>("_coinAnimationController") = coins;

        youLabel = Child("You")->GetGameObject()->AddComponent<engine::ui::Image>();
        fields.Get<Ref<engine::ui::Image>>("_playerAnnotationImage") = youLabel;

        engine::GameObject* eye = engine::GameObject::Create("FightCamera");
        eye->GetTransform()->SetPosition({0, 2, -10});
        camera = eye->AddComponent<engine::Camera>();
    }

    using GameObject = engine::GameObject;

    // Runs the manager's creation step, then its Initialize.
    void Start(const Game::UIManagerArgs& args)
    {
        root->SetActive(true);
        manager->Initialize(args);
    }

    engine::RectTransform* Child(const std::string& name, engine::Transform* parent = nullptr) const
    {
        return engine::test::AddBox(name, parent ? parent : root->GetTransform(), {0, 0}, {100, 100});
    }

    engine::Canvas* canvas = nullptr;
    GameObject* root = nullptr;
    Game::UIManager* manager = nullptr;
    Game::UIAnnotationPool* levelLabels = nullptr;
    Game::UIHitAnnotationPool* damageNumbers = nullptr;
    Game::UIGetCoinAnimationController* coins = nullptr;
    GameObject* blockInputPanel = nullptr;
    GameObject* loadingRoot = nullptr;
    engine::ui::Image* youLabel = nullptr;
    engine::Camera* camera = nullptr;

private:
    std::shared_ptr<engine::Template> levelLabel_;
    std::shared_ptr<engine::Template> damageLabel_;
};

} // namespace UIManagerTesting
