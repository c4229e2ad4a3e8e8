/*
 * Runs the same tumble twice, each time in a newly created scene with its own physics world, and
 * compares the final poses exactly, so any state leaking from one world to the next would show as
 * a difference. The helper builds the scene while it is active, steps its world by hand and
 * returns the crates' poses in creation order. A second test covers step lengths that must be
 * refused.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "Physics2DTest.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneManager.h"
#include "engine/physics2d/PhysicsScene2D.h"

using engine::GameObject;
using engine::Physics2D;
using engine::PhysicsScene2D;
using engine::Quaternion;
using engine::Scene;
using engine::SceneManager;
using engine::Vector3;
using physics2d_test::Box;
using physics2d_test::kStep;
using physics2d_test::Physics2DTest;

namespace {

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

// Tilted crates tumbling onto a floor in a scene of their own; their poses after two seconds.
std::vector<Pose> TumbleInOwnScene()
{
    // Box takes no scene, so the new scene is made active while the objects are built and the
    // previous one is put back afterwards.
    Scene* previous = SceneManager::ActiveScene();
    Scene* scene = SceneManager::CreateScene("Tumble");
    PhysicsScene2D& world = Physics2D::GetOrCreatePhysicsScene(*scene);
    EXPECT_EQ(&world, &Physics2D::PhysicsSceneOf(scene));
    SceneManager::SetActiveScene(scene);
    Box("Floor", {0.0f, 0.0f}, {20.0f, 1.0f}, false);
    std::vector<GameObject*> crates;
    for (int i = 0; i < 4; ++i) {
        GameObject* crate =
            Box("Crate", {0.3f * static_cast<float>(i), 1.5f + 1.1f * static_cast<float>(i)}, {1.0f, 1.0f});
        // Each crate starts higher and more tilted: the last, i = 3, is placed at (0.9, 4.8) and
        // turned by 51 degrees.
        crate->GetTransform()->SetRotation(Quaternion::Euler(0.0f, 0.0f, 17.0f * static_cast<float>(i)));
        crates.push_back(crate);
    }
    SceneManager::SetActiveScene(previous);

    // The default world does not step this scene's bodies.
    const Vector3 placed = crates.back()->GetTransform()->Position();
    Physics2D::Simulate(kStep);
    EXPECT_TRUE(crates.back()->GetTransform()->Position().Equals(placed));

    for (int i = 0; i < 100; ++i) {
        world.Simulate(kStep);
    }
    std::vector<Pose> poses;
    for (GameObject* crate : crates) {
        poses.push_back({crate->GetTransform()->Position(), crate->GetTransform()->Rotation()});
    }
    return poses;
}

} // namespace

TEST_F(Physics2DTest, SameStepsInAFreshWorldGiveBitIdenticalPoses)
{
    const std::vector<Pose> first = TumbleInOwnScene();
    const std::vector<Pose> second = TumbleInOwnScene();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(first[i].position.Equals(second[i].position)) << i;
        EXPECT_TRUE(first[i].rotation.Equals(second[i].rotation)) << i;
    }
    // They did tumble: the top crate fell and turned.
    EXPECT_LT(first.back().position.y, 4.0f);
    // 51 degrees is the top crate's starting tilt, so a crate that merely fell without turning
    // would fail here.
    EXPECT_GT(Quaternion::Angle(Quaternion::Euler(0.0f, 0.0f, 51.0f), first.back().rotation), 1.0f);
}

TEST_F(Physics2DTest, StepMustBePositive)
{
    for (const float step :
         {0.0f, -kStep, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(Physics2D::Simulate(step), engine::ProgrammingError) << step;
    }
}
