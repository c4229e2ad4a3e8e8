#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/behaviours/Camera/CameraController.h"
#include "game/behaviours/Camera/CameraRigAxisLock.h"
#include "game/behaviours/HumanoidIKController.h"
#include "game/behaviours/ObjectShakeAnimation.h"
#include "game/behaviours/PseudoPhysicsObject.h"
#include "game/behaviours/Sound/SoundPlayerInterval.h"
#include "game/behaviours/SphericalArrangement/SphericalArrangementController.h"
#include "game/behaviours/UI/CanvasGroupFader.h"

using engine::GameObject;
using Utilities::ObjectShakeAnimation;

namespace {

class PresentationTemplateTest : public scene_test::SceneTest {};

} // namespace

TEST_F(PresentationTemplateTest, ComponentsReadFromATemplateByTheirQualifiedNames)
{
    const std::unique_ptr<engine::Template> source = engine::Template::Read(R"({ "name": "Window",
        "components": [
          { "type": "engine::CanvasGroup", "id": "group" },
          { "type": "Utilities::CanvasGroupFader", "_canvasGroup": { "ref": "#group" }, "_fadeInDuration": 0.25 },
          { "type": "Game::SoundPlayerInterval", "_audioFileNames": ["Pen", "Pen2"], "_interval": 0.2,
            "_volume": -6 },
          { "type": "Core::CameraController", "_expandRadiusMultiplier": 3 },
          { "type": "Utilities::Scripts::CameraRigAxisLock", "m_XPosition": 1.5 },
          { "type": "Utilities::SphericalArrangementController", "_radius": 4,
            "_sphericalArrangementBehaviours": [ { "ref": "#swing" } ] },
          { "type": "Game::SphericalArrangementPingPongUpdater", "id": "swing", "_movePolarRange": 30 } ] })",
        "Window.json", nullptr);
    GameObject* window = engine::Instantiate(*source);

    const engine::FieldList fader(*window->GetComponent<Utilities::CanvasGroupFader>());
    EXPECT_EQ(window->GetComponent<engine::CanvasGroup>(),
              fader.Get<engine::Ref<engine::CanvasGroup>>("_canvasGroup").Get());
    EXPECT_FLOAT_EQ(0.25f, fader.Get<float>("_fadeInDuration"));

    auto* pen = window->GetComponent<Game::SoundPlayerInterval>();
    const engine::FieldList penFields(*pen);
    EXPECT_EQ((std::vector<std::string>{"Pen", "Pen2"}), penFields.Get<std::vector<std::string>>("_audioFileNames"));
    EXPECT_FLOAT_EQ(0.2f, penFields.Get<float>("_interval"));
    EXPECT_FLOAT_EQ(-6.0f, pen->Volume());
    EXPECT_EQ(1, penFields.Get<int>("_playInterval")) << "unlisted fields keep their defaults";

    EXPECT_FLOAT_EQ(3.0f,
                    engine::FieldList(*window->GetComponent<Core::CameraController>()).Get<float>("_expandRadiusMultiplier"));
    EXPECT_FLOAT_EQ(1.5f, window->GetComponent<Utilities::Scripts::CameraRigAxisLock>()->m_XPosition);
    auto* orbit = window->GetComponent<Utilities::SphericalArrangementController>();
    EXPECT_FLOAT_EQ(4.0f, orbit->Radius());
    EXPECT_EQ(1u, engine::FieldList(*orbit)
                      .Get<std::vector<engine::Ref<Game::SphericalArrangementBehaviours>>>("_sphericalArrangementBehaviours")
                      .size());
}

TEST_F(PresentationTemplateTest, ShakeIKAndPseudoPhysicsTuningReadFromATemplate)
{
    const std::unique_ptr<engine::Template> source = engine::Template::Read(R"({ "name": "Body",
        "components": [
          { "type": "engine::Animator" },
          { "type": "Utilities::ObjectShakeAnimation", "_targetTransform": { "ref": "View" },
            "_args": { "ShakeDataList": [ { "ShakeType": "Strong", "ShakeFactor": 0.4 } ],
                       "CameraDistanceAmplificationFactor": 2,
                       "AnimationCurve": { "keys": [ { "time": 0, "value": 1 } ] } } },
          { "type": "Game::HumanoidIKController",
            "_ikControlInfos": [ { "AvatorIKGoal": "RightHand", "IKGoalTarget": { "ref": "View" },
                                   "PositionWeight": 1, "AvatorIKHint": "RightElbow" } ] },
          { "type": "Utilities::PseudoPhysicsObject", "_stopThreshold": 0.5 } ],
        "children": [ { "name": "View", "components": [
          { "type": "engine::Transform", "localPosition": [0, 1, 0] } ] } ] })",
        "Body.json", nullptr);
    GameObject* body = engine::Instantiate(*source);
    engine::Transform* view = body->GetTransform()->GetChild(0);

    auto* shake = body->GetComponent<ObjectShakeAnimation>();
    const auto& args = engine::FieldList(*shake).Get<ObjectShakeAnimation::Args>("_args");
    ASSERT_EQ(1u, args.ShakeDataList.size());
    EXPECT_EQ(ObjectShakeAnimation::ShakeType::Strong, args.ShakeDataList[0].ShakeType);
    EXPECT_FLOAT_EQ(0.4f, args.ShakeDataList[0].ShakeFactor);
    EXPECT_FLOAT_EQ(0.01f, args.ShakeDataList[0].ShakeInterval) << "unlisted fields keep their defaults";
    EXPECT_FLOAT_EQ(2.0f, args.CameraDistanceAmplificationFactor);
    // The rest position was taken from the clone's own view.
    shake->BeginShake(ObjectShakeAnimation::ShakeType::Strong, {1, 0, 0}, 1);
    shake->StopShake();
    EXPECT_EQ(engine::Vector3(0, 1, 0), view->LocalPosition());

    const auto& infos = body->GetComponent<Game::HumanoidIKController>()->IKControlInfos();
    ASSERT_EQ(1u, infos.size());
    EXPECT_EQ(engine::AvatarIKGoal::RightHand, infos[0].AvatorIKGoal);
    EXPECT_EQ(engine::AvatarIKHint::RightElbow, infos[0].AvatorIKHint);
    EXPECT_EQ(view, infos[0].IKGoalTarget.Get());
    EXPECT_TRUE(infos[0].AutoUpdateIKEnabled);

    EXPECT_FLOAT_EQ(0.5f, engine::FieldList(*body->GetComponent<Utilities::PseudoPhysicsObject>())
                              .Get<float>("_stopThreshold"));
}
