/*
 * Checks which virtual camera the fight camera shows, what its target groups frame and where its
 * cameras stand, from level start to the result. The plain fixture inspects state right after a
 * call, while the two derived ones also step the engine frame and then the camera, one with no
 * fighters and one with ragdoll fighters built here. Expected times are counted from the call to
 * Settled, which picks the cuts by the cause of death. Tests read groups and cameras by child name
 * from the instantiated rig, so the names in the template and in the tests must agree.
 */
#include "game/flow/CameraController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldList.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraClearFlags.h"
#include "game/fighters/CharacterBase.h"
#include "game/fighters/CharacterWeaponManager.h"
#include "game/flow/CameraRig.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollController.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "game/voxel/DestructibleVoxelRagdoll.h"

using engine::Transform;
using engine::Vector3;
using Game::CameraController;

namespace {

class CameraControllerTest : public camera_test::CameraRigTest {
protected:
    // Keeps the order of the entries, so tests can check where a target stands as well as whether
    // it is there.
    static std::vector<Transform*> Targets(const engine::TargetGroup& group)
    {
        std::vector<Transform*> targets;
        for (const engine::TargetGroup::Target& entry : group.m_Targets) {
            targets.push_back(entry.target.Get());
        }
        return targets;
    }
};

} // namespace

TEST_F(CameraControllerTest, RemoveTargetNeverShrinksTheBattleGroupBelowItsMinimum)
{
    Transform* a = Point("A", {});
    Transform* b = Point("B", {});
    Transform* c = Point("C", {});
    struct Case {
        int minimum;
        std::vector<Transform*> entries;
        Transform* removed;
        std::vector<Transform*> left;
    };
    // In the first row both entries of a go at once, leaving two. In the second and third rows a
    // removal would leave fewer than the minimum, so the group stays as it was. In the fourth,
    // three entries may shrink to two. In the last, c is not in the group and nothing changes.
    const std::vector<Case> cases = {
        {1, {a, b, a, c}, a, {b, c}},
        {1, {a}, a, {a}},
        {2, {a, b}, a, {a, b}},
        {2, {a, b, c}, c, {a, b}},
        {1, {a, b}, c, {a, b}},
    };
    for (const Case& c : cases) {
        // Earlier cameras stay in the scene with equally named children. Group searches below the
        // given camera, so the cases do not mix.
        CameraController* camera = MakeCamera("{}", c.minimum);
        camera->Prepare(c.entries);
        camera->RemoveTarget(c.removed);
        EXPECT_EQ(c.left, Targets(Group(*camera, "BattleGroup"))) << "minimum " << c.minimum;
        const engine::TargetGroup::Target& kept = Group(*camera, "BattleGroup").m_Targets.front();
        EXPECT_EQ(1.0f, kept.weight);
        EXPECT_EQ(1.0f, kept.radius);
    }
}

TEST_F(CameraControllerTest, FrozenBetweenLevelsAndLiveAgainWithASkyAtTheStart)
{
    CameraController* camera = MakeCamera();
    const std::vector<engine::VirtualCamera*> cameras = {VirtualCamera(*camera, "Battle"),
                                                        VirtualCamera(*camera, "SettledCut"),
                                                        VirtualCamera(*camera, "Result")};
    camera->SetCameraFreeze(true);
    for (engine::VirtualCamera* virtualCamera : cameras) {
        EXPECT_FALSE(virtualCamera->Enabled());
    }
    // Starting the level must undo the freeze by itself, as nothing here calls
    // SetCameraFreeze(false).
    camera->StartLevel();
    for (engine::VirtualCamera* virtualCamera : cameras) {
        EXPECT_TRUE(virtualCamera->Enabled());
    }
    EXPECT_EQ(engine::CameraClearFlags::Skybox, camera->CameraEntity()->clearFlags);
}

TEST_F(CameraControllerTest, JumpInitialPositionPutsEveryCameraAtThePositionFacingAsTheBattleCamera)
{
    CameraController* camera = MakeCamera(R"({ "JumpPreInitialTransformEnabled": true })");
    const engine::Quaternion facing = engine::Quaternion::Euler(20, 10, 0);
    // The rotation is set before PreInitialize because that call reads it as the common facing.
    // The position (0, 3, -8) comes from the rig's _initialPosition, and the jump happens only
    // with the behaviour switch on.
    VirtualCamera(*camera, "Battle")->GetTransform()->SetRotation(facing);
    camera->PreInitialize();
    std::vector<Transform*> moved = {camera->CameraEntity()->GetTransform()};
    for (const char* name : {"Battle", "SettledCut", "Result"}) {
        moved.push_back(VirtualCamera(*camera, name)->GetTransform());
    }
    for (Transform* transform : moved) {
        EXPECT_TRUE(Vector3(0, 3, -8).Equals(transform->Position())) << transform->GetGameObject()->Name();
        EXPECT_TRUE(facing.Equals(transform->Rotation())) << transform->GetGameObject()->Name();
    }
}

TEST_F(CameraControllerTest, AMissingTemplateFallsBackToTheDefaultRigWithEveryPartSet)
{
    // With true the name is used as it stands below the folder, and with false it gains the
    // "CameraController_" prefix.
    EXPECT_EQ("CameraControllers/Fight", CameraController::ResolveResourcesPath("Fight", true));
    EXPECT_EQ("CameraControllers/CameraController_Fight", CameraController::ResolveResourcesPath("Fight", false));

    // No template has this name, so what comes back is the built-in rig. The assertions stop the
    // test before a null part is used.
    const std::shared_ptr<engine::Template> rig = CameraController::LoadPrefab("Missing", true);
    ASSERT_NE(nullptr, rig);
    auto* camera = engine::Instantiate(*rig)->GetComponent<CameraController>();
    ASSERT_NE(nullptr, camera);
    ASSERT_NE(nullptr, camera->CameraEntity());
    for (const char* name : {"Battle", "SettledCut", "Result"}) {
        ASSERT_NE(nullptr, VirtualCamera(*camera, name)) << name;
        EXPECT_NE(nullptr, Group(*camera, (std::string(name) + "Group").c_str()).GetTransform()) << name;
    }
    camera->SetCameraFreeze(true);
    EXPECT_FALSE(VirtualCamera(*camera, "Battle")->Enabled());
    // Has no result to compare: the call must simply run with the impulse source of the default
    // rig.
    camera->ApplyShake();
}

namespace {

// The camera stepped as the level steps it, once a frame, here over a fight of no fighters.
class FightCameraTest : public CameraControllerTest {
protected:
    // Rounds to the nearest frame, since differences of times fall just short of whole frames. For
    // example 1.45 - 1.05 comes out slightly under 0.4, which would truncate to 23 frames instead
    // of 24.
    void Run(CameraController& camera, double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            RunFrame();
            camera.ManualUpdate({});
        }
    }

    // Asks the brain, so the answer is the camera in use, not merely an enabled one.
    static std::string Shown(const CameraController& camera)
    {
        const engine::VirtualCamera* shown = camera.Brain()->ActiveVirtualCamera();
        return shown != nullptr ? shown->GetGameObject()->Name() : "none";
    }
};

} // namespace

TEST_F(FightCameraTest, SettledResultCutsByItsCauseAndSwitches)
{
    using Game::DeadCauserType;
    struct Case {
        const char* behaviour;
        DeadCauserType causer;
        // The camera shown at these many seconds after the result settled.
        std::vector<std::pair<double, const char*>> timeline;
    };
    // With both switches the cut appears at once and the result follows between 1.45 and 1.55
    // seconds. Without the cut, the battle camera holds until about one second. A fall to death or
    // no cause keeps the battle camera for the full three seconds, even with both switches on.
    const std::vector<Case> cases = {
        {R"({ "SettledCutCameraEnabled": true, "ResultCameraEnabled": true })", DeadCauserType::ZeroHitPoint,
         {{0.05, "SettledCut"}, {1.05, "SettledCut"}, {1.45, "SettledCut"}, {1.55, "Result"}}},
        {R"({ "ResultCameraEnabled": true })", DeadCauserType::ZeroHitPoint,
         {{0.05, "Battle"}, {0.95, "Battle"}, {1.05, "Result"}}},
        {R"({ "SettledCutCameraEnabled": true, "ResultCameraEnabled": true })", DeadCauserType::FallingToDeath,
         {{3.0, "Battle"}}},
        {R"({ "SettledCutCameraEnabled": true, "ResultCameraEnabled": true })", DeadCauserType::None,
         {{3.0, "Battle"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour + std::string(" cause ") + std::to_string(static_cast<int>(c.causer)));
        CameraController* camera = MakeCamera(c.behaviour);
        camera->Initialize({});
        // Lets the battle camera become the shown one first, so that the timeline starts from a
        // known state.
        Run(*camera, 0.5);
        EXPECT_EQ("Battle", Shown(*camera));

        camera->Settled({}, nullptr, nullptr, c.causer);
        double elapsed = 0.0;
        for (const auto& [at, shown] : c.timeline) {
            // The timeline holds absolute times and Run takes a duration, so the difference is
            // run: for the first row 0.05, 1.0, 0.4 and 0.1 seconds.
            Run(*camera, at - elapsed);
            elapsed = at;
            EXPECT_EQ(shown, Shown(*camera)) << at << " s";
        }
        // Removes the rig before the next case, so one set of virtual cameras exists at a time.
        engine::DestroyImmediate(camera->GetGameObject());
    }
}

TEST_F(FightCameraTest, EachCutStartsFromThePoseOfTheCameraShownBefore)
{
    CameraController* camera = MakeCamera(R"({ "SettledCutCameraEnabled": true, "ResultCameraEnabled": true })");
    camera->Initialize({});
    Transform* battle = VirtualCamera(*camera, "Battle")->GetTransform();
    battle->SetPositionAndRotation({1, 2, -7}, engine::Quaternion::Euler(10, 20, 0));
    Run(*camera, 0.1);

    camera->Settled({}, nullptr, nullptr, Game::DeadCauserType::ZeroHitPoint);
    Transform* cut = VirtualCamera(*camera, "SettledCut")->GetTransform();
    // Compared before another frame runs, so the pose must have been copied within Settled itself.
    EXPECT_TRUE(battle->Position().Equals(cut->Position()));
    EXPECT_TRUE(battle->Rotation().Equals(cut->Rotation()));
    // A reference to the live list. Its size is asserted first because the checks below index into
    // it.
    const std::vector<engine::TargetGroup::Target>& framed = Group(*camera, "SettledCutGroup").m_Targets;
    ASSERT_EQ(1u, framed.size()) << "without a winner only the chaser is framed";
    EXPECT_EQ(camera->GetTransform(), framed[0].target->Parent());
    EXPECT_EQ(2.0f, framed[0].radius);
    EXPECT_EQ(framed[0].target.Get(), Targets(Group(*camera, "BattleGroup")).back()) << "the chaser joins the fight";

    // Moves the cut camera away from the battle pose, so the result camera can match this point
    // only by starting from the cut. The 1.6 seconds reach past the switch at about 1.5.
    cut->SetPosition({3, 3, -3});
    Run(*camera, 1.6);
    EXPECT_TRUE(Vector3(3, 3, -3).Equals(VirtualCamera(*camera, "Result")->GetTransform()->Position()));
    EXPECT_EQ(1u, Group(*camera, "ResultGroup").m_Targets.size());
}

TEST_F(FightCameraTest, AGimmickDummySitsOnItsTargetAndOnceTheTargetIsGoneGlidesToTheGroup)
{
    CameraController* camera = MakeCamera();
    camera->Initialize({});
    camera->Prepare({Point("Left", {-2, 1, 0}), Point("Right", {-2, 2, 0})});
    Transform* gimmick = Point("Gimmick", {4, 1, 0});
    // The dummy is appended to the battle group, which is why it is read from the back. It hangs
    // under the level root and not under the camera, so it shares the level's lifetime.
    camera->AddDummyLookAtTarget(gimmick);
    Transform* dummy = Group(*camera, "BattleGroup").m_Targets.back().target.Get();
    ASSERT_NE(nullptr, dummy);
    EXPECT_EQ(level_->GetTransform(), dummy->Parent());

    gimmick->SetPosition({5, 2, 0});
    // One frame is enough: while its target lives, the dummy sits exactly on it without easing.
    Run(*camera, 1.0 / 60.0);
    EXPECT_TRUE(Vector3(5, 2, 0).Equals(dummy->Position()));

    // The group centres on the two points and the dummy, so the dummy settles between the
    // points instead of staying where its target was.
    engine::DestroyImmediate(gimmick->GetGameObject());
    // The dummy is part of the centre it moves to. From x = 5 the centre is (-2 - 2 + 5) / 3,
    // about 0.33, and it shifts as the dummy nears it. It comes to rest where the dummy equals the
    // mean of all three, which is the midpoint (-2, 1.5, 0).
    Run(*camera, 3.0);
    EXPECT_LT(Vector3::Distance(Vector3(-2, 1.5f, 0), dummy->Position()), 0.01f);

    // Destroying the level takes the dummy with it. The next frame must get through a group that
    // still holds the dead entry.
    engine::DestroyImmediate(level_->GetGameObject());
    Run(*camera, 1.0 / 60.0);
    EXPECT_EQ(3u, Group(*camera, "BattleGroup").m_Targets.size()) << "the dead dummy's entry stays, inert";
}

TEST_F(FightCameraTest, TheDefaultTemplateFramesTheFightThroughItsBattleCamera)
{
    const std::shared_ptr<engine::Template> rig = CameraController::LoadPrefab("Missing", true);
    ASSERT_NE(nullptr, rig);
    auto* camera = engine::Instantiate(*rig)->GetComponent<CameraController>();
    ASSERT_NE(nullptr, camera);
    // Goes further than the check of its parts: the default rig is initialized and stepped, and
    // its brain must pick the battle camera.
    camera->Initialize({});
    Run(*camera, 0.1);
    EXPECT_EQ("Battle", Shown(*camera));
    camera->ApplyShake();
}

namespace {

// Fighters of two looked-at bones, hips (the root body) and head, each an active-ragdoll joint
// that the camera finds through the ragdoll's bone map; and the camera stepped as the level
// steps it, once a frame.
class FighterCameraTest : public CameraControllerTest {
protected:
    struct Fighter {
        Game::CharacterBase* character = nullptr;
        ActiveRagdoll::ActiveRagdollJoint* hips = nullptr;
        ActiveRagdoll::ActiveRagdollJoint* head = nullptr;
    };

    // Builds the chain the camera follows from character to ragdoll, controller and bone. The
    // private references are set by field name, and the controller's must be in place before its
    // Initialize. The fighter joins fighters_ at the end, and that order is the order in which the
    // battle group lists its bones.
    Fighter MakeFighter(const char* name, float x)
    {
        using B = engine::HumanBodyBones;
        engine::GameObject* root = engine::GameObject::Create(name);
        Transform* hips = Point("Hips", {x, 1, 0});
        hips->SetParent(root->GetTransform());
        Transform* head = Point("Head", {x, 2, 0});
        head->SetParent(hips);
        auto* spine = hips->GetGameObject()->AddComponent<engine::Rigidbody>();
        // A kinematic body is not pulled down by gravity, so the hips keep their place while
        // frames run.
        spine->SetIsKinematic(true);
        Fighter fighter;
        fighter.hips = hips->GetGameObject()->AddComponent<ActiveRagdoll::ActiveRagdollJoint>();
        // Marks the hips as the root, which matters after a death: the root can leave the framing
        // while the head stays.
        fighter.hips->SetIsRootJoint(true);
        fighter.head = head->GetGameObject()->AddComponent<ActiveRagdoll::ActiveRagdollJoint>();
        auto* rig = root->AddComponent<engine::Animator>();
        // The bones are given as paths below the animator's object, so they must match the names
        // and nesting made above.
        rig->SetHumanBones({{B::Hips, "Hips"}, {B::Head, "Hips/Head"}});

        auto* controller = root->AddComponent<ActiveRagdoll::ActiveRagdollController>();
        engine::FieldList controllerFields(*controller);
        controllerFields.Get<engine::Ref<engine::Animator>>("_ragdollAnimator") = rig;
        controllerFields.Get<engine::Ref<Transform>>("_rootBone") = hips;
        controllerFields.Get<engine::Ref<engine::Rigidbody>>("_spineRigidbody") = spine;
        controller->Initialize();
        auto* ragdoll = root->AddComponent<Game::DestructibleVoxelRagdoll>();
        engine::FieldList ragdollFields(*ragdoll);
        ragdollFields.Get<engine::Ref<ActiveRagdoll::ActiveRagdollController>>("_activeRagdollController") = controller;
        ragdollFields.Get<engine::Ref<engine::Rigidbody>>("_spineRigidbody") = spine;
        fighter.character = root->AddComponent<Game::CharacterBase>();
        engine::FieldList characterFields(*fighter.character);
        characterFields.Get<engine::Ref<Game::DestructibleVoxelRagdoll>>("_destructibleVoxelRagdoll") = ragdoll;
        characterFields.Get<engine::Ref<Game::CharacterWeaponManager>>("_characterWeaponManager") =
            root->AddComponent<Game::CharacterWeaponManager>();
        fighters_.push_back(fighter.character);
        return fighter;
    }

    // Runs frames for that many seconds, stepping the camera in each.
    void Run(CameraController& camera, double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            RunFrame();
            camera.ManualUpdate(fighters_);
        }
    }

    static std::string Shown(const CameraController& camera)
    {
        const engine::VirtualCamera* shown = camera.Brain()->ActiveVirtualCamera();
        return shown != nullptr ? shown->GetGameObject()->Name() : "none";
    }

    std::vector<Game::CharacterBase*> fighters_;
};

} // namespace

TEST_F(FighterCameraTest, TheResultFramesTheWinnersUnbrokenBonesAndTheChaserThatLeavesTheLoserForTheWinner)
{
    const Fighter winner = MakeFighter("Winner", -2);
    const Fighter loser = MakeFighter("Loser", 2);
    CameraController* camera = MakeCamera(R"({ "SettledCutCameraEnabled": true, "ResultCameraEnabled": true })");
    camera->Initialize(fighters_);
    // Broken before the fight settles, so the winner brings just the hips into the cut's group.
    // With the chaser that makes two targets.
    winner.head->Break(false);
    camera->Settled({winner.character}, winner.character, loser.character, Game::DeadCauserType::ZeroHitPoint);

    const std::vector<engine::TargetGroup::Target>& cut = Group(*camera, "SettledCutGroup").m_Targets;
    ASSERT_EQ(2u, cut.size());
    EXPECT_EQ(winner.hips->GetTransform(), cut[0].target.Get());
    Transform* chaser = cut[1].target.Get();
    EXPECT_EQ(camera->GetTransform(), chaser->Parent());
    EXPECT_EQ(2.0f, cut[0].radius);
    EXPECT_EQ(chaser, Targets(Group(*camera, "BattleGroup")).back()) << "the chaser joins the fight's framing";

    // After six frames the chaser must be strictly between the loser at x = 2 and the winner at x
    // = -2: it glides and does not jump.
    Run(*camera, 0.1);
    EXPECT_LT(chaser->Position().x, 2.0f) << "the chaser set off from the loser toward the winner";
    EXPECT_GT(chaser->Position().x, -2.0f);
    // Brings the total to 1.6 seconds, past the switch to the result camera, whose group must also
    // hold two targets.
    Run(*camera, 1.5);
    EXPECT_EQ(2u, Group(*camera, "ResultGroup").m_Targets.size());
}

TEST_F(FighterCameraTest, BrokenJointsAndDeadRootsLeaveTheFightsFramingWhileTwoFightersLive)
{
    const Fighter a = MakeFighter("A", -2);
    const Fighter b = MakeFighter("B", 0);
    const Fighter c = MakeFighter("C", 2);
    CameraController* camera = MakeCamera();
    camera->Initialize(fighters_);
    EXPECT_EQ((std::vector<Transform*>{a.hips->GetTransform(), a.head->GetTransform(), b.hips->GetTransform(),
                                       b.head->GetTransform(), c.hips->GetTransform(), c.head->GetTransform()}),
              Targets(Group(*camera, "BattleGroup")));

    // A broken joint leaves the group at once, without a frame in between: six entries become
    // five.
    a.head->Break(false);
    EXPECT_EQ(5u, Group(*camera, "BattleGroup").m_Targets.size());

    // The death is checked after one camera update. Five entries become four, as the hips of C go
    // and its unbroken head stays.
    c.character->Kill(Game::DeadCauserType::ZeroHitPoint);
    Run(*camera, 1.0 / 60.0);
    EXPECT_EQ((std::vector<Transform*>{a.hips->GetTransform(), b.hips->GetTransform(), b.head->GetTransform(),
                                       c.head->GetTransform()}),
              Targets(Group(*camera, "BattleGroup")))
        << "three fighters, two alive: the dead one's root leaves";

    // With one fighter left alive no more roots are dropped, so the hips of B remain and the count
    // stays at four.
    b.character->Kill(Game::DeadCauserType::ZeroHitPoint);
    Run(*camera, 1.0 / 60.0);
    EXPECT_EQ(4u, Group(*camera, "BattleGroup").m_Targets.size()) << "one alive: the dead root stays framed";
}
