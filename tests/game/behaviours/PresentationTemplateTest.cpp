#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/behaviours/HumanoidIKController.h"
#include "game/behaviours/ObjectShakeAnimation.h"
#include "game/behaviours/PseudoPhysicsObject.h"

using engine::GameObject;
using Utilities::ObjectShakeAnimation;

namespace {

class PresentationTemplateTest : public scene_test::SceneTest {};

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

} // namespace
