/*
 * Tests the helper that holds a weapon in the plane z = 0: it joins the weapon to a hand on
 * Initialize, then gives a goal position once a temporary pause has run out. The steps are called
 * by hand and no physics runs between them, so the weapon stays at (1, 2, 3).
 */
#include "game/fighters/PIDControllerAssistWeapon.h"

#include <gtest/gtest.h>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Transform.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"

using engine::Vector3;

namespace {

class PIDControllerAssistWeaponTest : public scene_test::SceneTest {
protected:
    static engine::Rigidbody* Body(const std::string& name, const Vector3& at)
    {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->GetTransform()->SetPosition(at);
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        return body;
    }
};

TEST_F(PIDControllerAssistWeaponTest, ConnectsItsJointAndPullsTheWeaponBackIntoThePlaneAfterAPause)
{
    engine::Rigidbody* weapon = Body("Weapon", {1, 2, 3});
    engine::Rigidbody* hand = Body("Hand", {0, 2, 0});
    auto* joint = weapon->GetGameObject()->AddComponent<engine::FixedJoint>();
    auto* assist = weapon->GetGameObject()->AddComponent<Game::PIDControllerAssistWeapon>();
    engine::FieldList fields(*assist);
    // The joint and the hand have to be in place before Initialize, which connects one to the
    // other.
    fields.Get<engine::Ref<engine::FixedJoint>>("_fixedJoint") = joint;
    fields.Get<engine::Ref<engine::Rigidbody>>("_connectedRigidbodyForJoint") = hand;
    assist->SetRigidbody(weapon);
    assist->SetUpdateEnabled(true);

    assist->Initialize();
    EXPECT_EQ(hand, joint->ConnectedBody());

    // Updates were enabled above and are not enabled again later, so the goal has to come back
    // when the pause ends by itself.
    assist->BeginTemporaryDisableUpdate();
    // Half a second of physics steps without a goal.
    for (int i = 0; i < 24; ++i) {
        assist->ManualFixedUpdate();
        EXPECT_EQ(Vector3::zero, assist->GoalPosition()) << i;
    }
    // Three more steps leave room for the one on which the pause ends, so the test does not depend
    // on the exact step.
    for (int i = 0; i < 3; ++i) {
        assist->ManualFixedUpdate();
    }
    // The goal keeps the weapon's x and y and replaces its z of 3 with 0.
    EXPECT_EQ(Vector3(1, 2, 0), assist->GoalPosition());
}

} // namespace
