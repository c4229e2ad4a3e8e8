/*
 * Drops generated fighters onto a box floor and steps the simulation by hand to see whether their
 * ragdolls hold a pose. SetUp loads the settings, replaces gravity and loads the fighter template;
 * Spawn instantiates it, initializes the ragdoll controller and records it in controllers_. Run
 * then moves the recorded controllers, the animators and the physics world forward together, so a
 * test has to spawn its fighters before it runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerNames.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollController.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "tools/fighter/FighterBody.h"

namespace {

using engine::Vector3;

// Seconds per step, shared by animation and physics: Run(10) makes 500 steps.
constexpr float kStep = 0.02f;
constexpr const char* kHead = "Hips/Spine/Chest/Neck/Head";

// Generated fighters on a stage floor under the game's gravity, their active ragdolls
// following the idle animation.
class FighterStandTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        ASSERT_TRUE(engine::ProjectSettings::LoadAndApply());
        // Gravity is set through static calls and outlives the fixture, so the old value is kept
        // for TearDown to put back.
        gravity_ = engine::Physics::Gravity();
        engine::Physics::SetGravity(Vector3(0, -19.62f, 0));
        engine::GameObject* stage = engine::GameObject::Create("Stage");
        stage->SetLayer(engine::LayerNames::NameToLayer("Stage"));
        auto* floor = stage->AddComponent<engine::BoxCollider>();
        // The box is 1 thick and its centre lies half a unit down, which puts its top face at y =
        // 0, the height the fighters are spawned at.
        floor->SetCenter(Vector3(0, -0.5f, 0));
        floor->SetSize(Vector3(200, 1, 200));
        fighterTemplate_ = engine::Resources::Load<engine::Template>(fighters::kFighterTemplate);
        ASSERT_TRUE(fighterTemplate_);
    }

    void TearDown() override
    {
        engine::Physics::SetGravity(gravity_);
        SceneTest::TearDown();
    }

    ActiveRagdoll::ActiveRagdollController& Spawn(const Vector3& position)
    {
        engine::GameObject* fighter = engine::Instantiate(*fighterTemplate_);
        fighter->GetTransform()->SetPosition(position);
        auto* controller = fighter->GetComponentInChildren<ActiveRagdoll::ActiveRagdollController>();
        controller->Initialize();
        // A plain pointer into the spawned object: the fighter has to stay alive for as long as
        // Run is called.
        controllers_.push_back(controller);
        return *controller;
    }

    // The path starts below the "Body" child of the controller's own object, not below the
    // fighter's root.
    static engine::Transform* Bone(const ActiveRagdoll::ActiveRagdollController& fighter, const char* path)
    {
        return fighter.GetTransform()->Find(std::string("Body/") + path);
    }

    // The order of the game's physics step: animation, the joints' targets, the world.
    void Run(float seconds)
    {
        // Rounded rather than cut off, since 0.02 has no exact binary form and a quotient just
        // under a whole number would lose a step.
        for (int step = 0; step < static_cast<int>(std::lround(seconds / kStep)); ++step) {
            for (auto* controller : controllers_) {
                controller->ManualUpdate();
            }
            engine::Animator::EvaluateAll(kStep);
            for (auto* controller : controllers_) {
                controller->ManualFixedUpdate();
            }
            engine::PhysicsScene::Default().Simulate(kStep);
        }
    }

    Vector3 gravity_;
    std::shared_ptr<engine::Template> fighterTemplate_;
    std::vector<ActiveRagdoll::ActiveRagdollController*> controllers_;
};

} // namespace

TEST_F(FighterStandTest, StandsIdleForTenSecondsWithItsHeadUpAndHipsInPlace)
{
    const ActiveRagdoll::ActiveRagdollController& fighter = Spawn(Vector3());
    engine::Transform* head = Bone(fighter, kHead);
    engine::Transform* hips = Bone(fighter, "Hips");
    // Measured before the first step, so the limit below follows the generated body's own size
    // instead of a fixed height.
    const float restHeight = head->Position().y;
    const Vector3 hipsStart = hips->Position();
    Run(10);
    EXPECT_GT(head->Position().y, 0.9f * restHeight);
    // The distance covers all three axes, so sinking counts as well as sliding.
    EXPECT_LT(Vector3::Distance(hips->Position(), hipsStart), 0.5f);
    for (const auto& joint : fighter.ActiveRagdollJoints()) {
        EXPECT_FALSE(joint->IsBroken()) << joint->Name();
    }
}

TEST_F(FighterStandTest, RootTargetTurnsTheChestToEitherSide)
{
    const struct {
        float angle;
        // The sign of the world x axis that the chest must face at the end. It also places the
        // fighters at x = 20 and x = -20, well apart in the one shared world.
        float side;
    } cases[] = {{90, 1}, {-90, -1}};
    std::vector<ActiveRagdoll::ActiveRagdollController*> turned;
    for (const auto& c : cases) {
        turned.push_back(&Spawn(Vector3(c.side * 20, 0, 0)));
        turned.back()->SetRootRotation(engine::Quaternion::Euler(c.angle, 0, 0));
    }
    Run(2);
    for (std::size_t i = 0; i < turned.size(); ++i) {
        // The rest pose faces -z.
        const Vector3 front = Bone(*turned[i], "Hips/Spine/Chest")->Rotation() * Vector3(0, 0, -1);
        // Cosine of the angle between the front's horizontal heading and the wanted side. A front
        // of (0.6, 0, -0.8) with side 1 gives 0.6, about 53 degrees, and fails; 10 degrees needs
        // more than about 0.985.
        const float cosine = front.x * cases[i].side / std::hypot(front.x, front.z);
        // Rounding can carry the cosine slightly past 1, where acos gives NaN.
        const float degrees = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 57.29578f;
        EXPECT_LT(degrees, 10.0f) << cases[i].angle << ": front (" << front.x << ", " << front.y << ", " << front.z
                                  << ")";
        // A fighter that fell over could still point the right way, so the head's height is
        // checked too.
        EXPECT_GT(Bone(*turned[i], kHead)->Position().y, 5.0f) << cases[i].angle;
    }
}
