/*
 * Stands the generated fighter on a floor, runs animation and physics by hand for a fixed time and
 * compares the rendered frame with a stored reference picture. SetUp builds the stage, light and
 * camera, Spawn brings a coloured ragdoll to life, and Run advances it. Only then is Render
 * called. Gravity is global state shared with other tests, so the fixture saves it and puts it
 * back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/app/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/Material.h"
#include "engine/render/PictureTest.h"
#include "engine/render/PipelineTest.h"
#include "engine/core/Transform.h"
#include "game/voxel/DestructibleVoxelBone.h"
#include "game/voxel/DestructibleVoxelColoringData.h"
#include "game/voxel/DestructibleVoxelRagdoll.h"
#include "game/voxel/DestructibleVoxelRagdollArgs.h"
#include "game/voxel/DestructibleVoxelSkinnedMesh.h"
#include "tools/fighter/FighterBody.h"

namespace {

using engine::Color;
using engine::Vector3;

// Animation and physics advance by this same step, which keeps them in time with each other.
constexpr float kStep = 0.02f;

// The generated fighter in the yellow skin's colours (without its head), on a stage floor under
// the game's gravity, seen by the fight's default camera.
class FighterStandPicture : public engine::test::PipelineTest {
protected:
    FighterStandPicture() : PipelineTest({180, 320}) {}

    void SetUp() override
    {
        PipelineTest::SetUp();
        ASSERT_TRUE(engine::ProjectSettings::LoadAndApply());
        // Read after the project settings are applied and before the override, so TearDown
        // restores the value those settings left.
        gravity_ = engine::Physics::Gravity();
        engine::Physics::SetGravity(Vector3(0, -19.62f, 0));
        engine::GameObject* stage = engine::GameObject::Create("Stage");
        stage->SetLayer(engine::LayerNames::NameToLayer("Stage"));
        auto* floor = stage->AddComponent<engine::BoxCollider>();
        // A box 1 high centred at -0.5 has its top at y = 0, the height at which the fighter is to
        // stand.
        floor->SetCenter(Vector3(0, -0.5f, 0));
        floor->SetSize(Vector3(200, 1, 200));
        AddSun({40, -30, 0});
        // The camera sits on the -z side, which the fighter faces, so the picture shows its front.
        AddCameraLookingAt("Camera", {0, 5, -40}, {0, 4.5f, 0})->fieldOfView = 30;
    }

    void TearDown() override
    {
        engine::Physics::SetGravity(gravity_);
        PipelineTest::TearDown();
    }

    // Keep the order: the fighter is made active, then prepared, then initialized with the args,
    // and only then coloured. The args are used up in Initialize, so a test has to fill them in
    // before calling Spawn.
    Game::DestructibleVoxelRagdoll& Spawn(const Game::DestructibleVoxelRagdollArgs& args = {})
    {
        const auto fighterTemplate = engine::Resources::Load<engine::Template>(fighters::kFighterTemplate);
        engine::GameObject* fighter = engine::Instantiate(*fighterTemplate);
        fighter->SetActive(true);
        auto* ragdoll = fighter->GetComponentInChildren<Game::DestructibleVoxelRagdoll>();
        ragdoll->Prepare();
        ragdoll->Initialize(args);
        const Color yellow(1.0f, 0.83f, 0.1f);
        const Game::DestructibleVoxelColoringData skin(yellow, yellow * 0.3f, Color(0, 0, 0, 1), Color(1, 1, 1, 1),
                                                       nullptr, true, engine::MinMaxGradient(yellow));
        ragdoll->DestructibleVoxelSkinnedMesh()->InitializeView(
            engine::Resources::Load<engine::Material>("Materials/VoxelBody"), skin);
        return *ragdoll;
    }

    // As the fighter's owners step it: its frame step, the animation, its physics step, the world.
    static void Run(Game::DestructibleVoxelRagdoll& ragdoll, float seconds)
    {
        // Adding 0.5 rounds to the nearest whole step. A quotient that came out just under 150 for
        // 3 seconds would otherwise be cut to 149 and shift the picture by a step.
        for (int step = 0; step < static_cast<int>(seconds / kStep + 0.5f); ++step) {
            ragdoll.ManualUpdate();
            engine::Animator::EvaluateAll(kStep);
            ragdoll.ManualFixedUpdate();
            engine::PhysicsScene::Default().Simulate(kStep);
        }
        // One more frame step after the last Simulate lets the ragdoll take up the final physics
        // state before it is drawn.
        ragdoll.ManualUpdate();
    }

    Vector3 gravity_;
};

TEST_F(FighterStandPicture, StandsIdleAfterThreeSeconds)
{
    Game::DestructibleVoxelRagdoll& ragdoll = Spawn();
    Run(ragdoll, 3);
    EXPECT_TRUE(engine::test::MatchesReferencePicture(Render(), PENMARROW_TESTS_DIR "/tools/references",
                                                      "FighterStandingIdle"));
}

TEST_F(FighterStandPicture, AnEmptiedUpperArmTakesItsForearmAndHandOffAndItsDebrisFalls)
{
    Game::DestructibleVoxelRagdollArgs args;
    // The idle test leaves the args at their defaults; here the flag makes the emptied bone take
    // the bones below it along.
    args.ChainDestructibleChildBonesEnabled = true;
    Game::DestructibleVoxelRagdoll& ragdoll = Spawn(args);
    // One second on its feet before the damage and two after give 50 + 100 steps, the same three
    // seconds as the idle picture.
    Run(ragdoll, 1);
    // The path starts at the ragdoll's own transform, so it begins with Body and not with the
    // fighter's root.
    ragdoll.GetTransform()
        ->Find("Body/Hips/Spine/Chest/Scapula.R/UpperArm.R")
        ->GetGameObject()
        ->GetComponent<Game::DestructibleVoxelBone>()
        ->DestructAllParts(nullptr);
    // The debris needs this time to fall, and the picture depends on the exact number of steps, so
    // a changed duration calls for a new reference.
    Run(ragdoll, 2);
    EXPECT_TRUE(engine::test::MatchesReferencePicture(Render(), PENMARROW_TESTS_DIR "/tools/references",
                                                      "FighterUpperArmEmptied"));
}

} // namespace
