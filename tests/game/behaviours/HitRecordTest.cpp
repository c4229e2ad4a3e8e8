/*
 * Covers the small records behind a hit: hit points that run out, the default values of the damage
 * data, and the lookup of the current physics root through the service locator.
 */
#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneTest.h"
#include "game/behaviours/DamageData.h"
#include "game/behaviours/HitPointBehaviour.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/utilities/ServiceLocator.h"

using engine::GameObject;

TEST(HitPointBehaviour, EmptiesOnceAndThenTakesNoDamage)
{
    Game::HitPointBehaviour hitPoint(10);
    // Starting from 10, a hit of 4 leaves 6 and a hit of 6 leaves 0. Just that second hit returns
    // true, so a caller can react to the moment of death once; the third finds nothing left to
    // take.
    const struct {
        double damage;
        bool emptied;
        double left;
    } hits[] = {{4, false, 6}, {6, true, 0}, {1, false, 0}};
    for (const auto& hit : hits) {
        EXPECT_EQ(hit.emptied, hitPoint.ApplyDamage(hit.damage)) << hit.damage;
        EXPECT_EQ(hit.left, hitPoint.HitPoint());
    }
    EXPECT_TRUE(hitPoint.IsDead());
}

TEST(HitPointBehaviour, NegativeStartIsDeadUntilInitialized)
{
    Game::HitPointBehaviour hitPoint(-1);
    EXPECT_TRUE(hitPoint.IsDead());
    // Already dead, so the hit does not count as the one that emptied it. After Initialize(5),
    // hits of 2 and 3 bring it to 3 and then 0, and the last returns true.
    EXPECT_FALSE(hitPoint.ApplyDamage(1));
    hitPoint.Initialize(5);
    EXPECT_FALSE(hitPoint.ApplyDamage(2));
    EXPECT_EQ(3, hitPoint.HitPoint());
    EXPECT_TRUE(hitPoint.ApplyDamage(3));
}

TEST(DamageData, StartsWithNoForceCauserOrReceiver)
{
    const Game::DamageData data;
    EXPECT_EQ(0.0, data.Damage);
    EXPECT_EQ(engine::Vector3::zero, data.Force);
    EXPECT_EQ(engine::Vector3::zero, data.Torque);
    EXPECT_EQ(engine::Vector3::zero, data.HitPosition);
    EXPECT_EQ(engine::ForceMode::Force, data.ForceMode);
    EXPECT_FALSE(data.CauserGameObject.IsSet());
    EXPECT_FALSE(data.CauserObject.IsSet());
    EXPECT_FALSE(data.ReceiverGameObject.IsSet());
}

class PhysicsRootTest : public scene_test::SceneTest {};

TEST_F(PhysicsRootTest, ResolvesTheLastRegisteredRootWhileItLives)
{
    // Must come before the registry is created, since it checks the lookup with no locator in the
    // scene.
    EXPECT_EQ(nullptr, Game::PhysicsRoot::ResolveTransform()) << "no registry";
    auto* registry = GameObject::Create("Registry")->AddComponent<Utilities::ServiceLocator>();
    registry->Clear();
    EXPECT_EQ(nullptr, Game::PhysicsRoot::ResolveTransform()) << "none registered";

    auto* first = GameObject::Create("Level1")->AddComponent<Game::PhysicsRoot>();
    auto* second = GameObject::Create("Level2")->AddComponent<Game::PhysicsRoot>();
    registry->Register<Game::PhysicsRoot>(first, true);
    EXPECT_EQ(first->GetTransform(), Game::PhysicsRoot::ResolveTransform());
    registry->Register<Game::PhysicsRoot>(second, true);
    EXPECT_EQ(second->GetTransform(), Game::PhysicsRoot::ResolveTransform());
    // Destroyed at once, so the next lookup already finds the root gone. The result is null and
    // not the first root, because the second registration replaced it.
    engine::DestroyImmediate(second->GetGameObject());
    EXPECT_EQ(nullptr, Game::PhysicsRoot::ResolveTransform());
    registry->Clear();
}
