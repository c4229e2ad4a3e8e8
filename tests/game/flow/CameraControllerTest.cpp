#include "game/flow/CameraController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/render/CameraClearFlags.h"
#include "game/flow/CameraRig.h"

using engine::Transform;
using engine::Vector3;
using Game::CameraController;

namespace {

class CameraControllerTest : public camera_test::CameraRigTest {
protected:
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
    const std::vector<Case> cases = {
        {1, {a, b, a, c}, a, {b, c}},
        {1, {a}, a, {a}},
        {2, {a, b}, a, {a, b}},
        {2, {a, b, c}, c, {a, b}},
        {1, {a, b}, c, {a, b}},
    };
    for (const Case& c : cases) {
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
    EXPECT_EQ("CameraControllers/Fight", CameraController::ResolveResourcesPath("Fight", true));
    EXPECT_EQ("CameraControllers/CameraController_Fight", CameraController::ResolveResourcesPath("Fight", false));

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
    camera->ApplyShake();
}
