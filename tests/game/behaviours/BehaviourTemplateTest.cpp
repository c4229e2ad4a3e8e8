/*
 * Reads an object with several components from JSON template text, instantiates it and checks that
 * the tuning values reach the clone. Some values are read through the components' accessors,
 * others through FieldList under the same string names as in the text, so renaming a field means
 * changing both places.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"
#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast.h"
#include "game/behaviours/GlobalHitStopperObj.h"
#include "game/behaviours/LineMover.h"
#include "game/behaviours/PID/PIDController.h"
#include "game/behaviours/TriggerBounds.h"

using engine::GameObject;

namespace {

class BehaviourTemplateTest : public scene_test::SceneTest {};

} // namespace

TEST_F(BehaviourTemplateTest, TuningReadsFromATemplateByTheFieldNames)
{
    // The relay's "id" is what "#relay" in TriggerBounds refers to, so the two must change
    // together. Fields left out of the text, such as "_ki", are left out on purpose: the checks
    // below pin their defaults.
    const std::unique_ptr<engine::Template> source = engine::Template::Read(R"({ "name": "Fighter",
        "components": [
          { "type": "engine::BoxCollider", "isTrigger": true },
          { "type": "Game::CollisionEventHandlersBroadcast", "id": "relay" },
          { "type": "Game::TriggerBounds", "_boundsTriggerType": "Dead",
            "_collisionEventHandlersBroadcast": { "ref": "#relay" } },
          { "type": "Game::GlobalHitStopperObj", "_hitStopRealDelayTime": 0.15, "_hitStopDelayTimeScale": 0.1 },
          { "type": "Game::LineMover", "_speedUpDuration": 0.25,
            "_gainDeltaMoveDistanceCurve": { "keys": [ { "time": 0, "value": 0.5 } ] },
            "_lineMoverArgs": { "MaxPositionCount": 50, "_minDeltaMoveDistance": 0.2,
                                "GravityCoefficientEnabled": true } },
          { "type": "PIDUtilities::PIDController", "_kp": 4, "_updateY": false } ] })",
        "Fighter.json", nullptr);
    // The checks look at the clone, not the template, so a value has to survive both reading and
    // instantiation.
    GameObject* fighter = engine::Instantiate(*source);

    EXPECT_EQ(Game::TriggerBounds::TriggerType::Dead,
              fighter->GetComponent<Game::TriggerBounds>()->BoundsTriggerType());
    EXPECT_EQ(Game::TriggerBounds::TAG_NAME, fighter->Tag()) << "the clone's bounds tagged its relay's collider";
    // The real delay of 0.15 times the time scale of 0.1 gives 0.015, so one check covers both
    // fields.
    EXPECT_FLOAT_EQ(0.015f, fighter->GetComponent<Game::GlobalHitStopperObj>()->HitStopTotalTime());

    auto* mover = fighter->GetComponent<Game::LineMover>();
    const Game::LineMover::Args& args = mover->GetLineMoverArgs();
    EXPECT_EQ(50, args.MaxPositionCount);
    EXPECT_FLOAT_EQ(0.2f, args.MinDeltaMoveDistance());
    EXPECT_FLOAT_EQ(0.65f, args.MaxDeltaMoveDistance()) << "unlisted fields keep their defaults";
    EXPECT_TRUE(args.GravityCoefficientEnabled);
    const engine::FieldList moverFields(*mover);
    // The curve's only key lies at time 0, and its value is expected to hold beyond it, so time 1
    // also gives 0.5.
    EXPECT_FLOAT_EQ(0.5f, moverFields.Get<engine::AnimationCurve>("_gainDeltaMoveDistanceCurve").Evaluate(1));

    engine::FieldList pid(*fighter->GetComponent<PIDUtilities::PIDController>());
    EXPECT_EQ(4.0f, pid.Get<float>("_kp"));
    // Not listed in the text, so this is the default, next to a listed "_kp" of 4.
    EXPECT_EQ(1.0f, pid.Get<float>("_ki"));
    EXPECT_FALSE(pid.Get<bool>("_updateY"));
}
