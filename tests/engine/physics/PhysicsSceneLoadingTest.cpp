/*
 * Loads one scene twice, with and without local 3D physics, and checks that the first load gets a
 * physics world of its own while the second shares the default one. Following scene loading has to
 * be switched on before the loads, and the world goes away again when its scene is unloaded.
 */
#include "engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AuthoredAssetsScope.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"

using engine::PhysicsScene;
using engine::QueryTriggerInteraction;
using engine::Resources;
using engine::Scene;
using engine::SceneManager;

TEST(PhysicsSceneLoading, ASceneWithItsOwnPhysicsGetsItsWorldBeforeItsCollidersWakeAndLosesItOnUnload)
{
    PhysicsScene::FollowSceneLoading();
    PhysicsScene::FollowSceneLoading(); // a second call subscribes nothing more
    const AuthoredAssetsScope fixtures(std::filesystem::path(PENMARROW_TESTS_DIR) / "engine/physics/fixtures");
    // The world count is compared with this starting value, so worlds that already exist do not
    // disturb the result.
    const std::size_t worldsBefore = PhysicsScene::All().size();

    const engine::Ref<Scene> ring =
        SceneManager::LoadScene("Ring", {engine::LoadSceneMode::Additive, engine::LocalPhysicsMode::Physics3D});
    ASSERT_TRUE(ring.IsAlive());
    EXPECT_EQ(worldsBefore + 1, PhysicsScene::All().size());
    PhysicsScene& own = PhysicsScene::For(ring.Get());
    EXPECT_NE(&PhysicsScene::Default(), &own);

    ring->GetRootGameObjects().front()->AddComponent<engine::BoxCollider>();
    // The same query is put to both worlds: the new collider must be found in the scene's own
    // world and be absent from the default one.
    EXPECT_EQ(1u, own.OverlapSphere({0, 0, 0}, 1, ~0u, QueryTriggerInteraction::Collide).size());
    EXPECT_TRUE(PhysicsScene::Default().OverlapSphere({0, 0, 0}, 1, ~0u, QueryTriggerInteraction::Collide).empty());

    const engine::Ref<Scene> plain = SceneManager::LoadScene("Ring", {engine::LoadSceneMode::Additive});
    EXPECT_EQ(&PhysicsScene::Default(), &PhysicsScene::For(plain.Get()));

    SceneManager::UnloadSceneAsync(ring.Get());
    SceneManager::UnloadSceneAsync(plain.Get());
    // Unloading is asynchronous, so the queue is pumped before the scene and its world are
    // expected to be gone.
    Resources::PumpAsync();
    EXPECT_FALSE(ring.IsAlive());
    EXPECT_EQ(worldsBefore, PhysicsScene::All().size());
}
