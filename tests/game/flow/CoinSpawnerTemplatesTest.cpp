/*
 * Takes each of two spawner templates from loading to the end of one coin burst and checks that
 * the target gets the whole amount. The fixture seeds the random numbers, registers a physics root
 * and places the target; the test then instantiates a template, subscribes to its events, starts
 * the burst routine and steps frames until the routine ends. The subscriptions must come before
 * the burst starts, or early events would go uncounted.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/FrameLoop.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/flow/CoinSpawner.h"
#include "game/utilities/ServiceLocator.h"

using engine::GameObject;
using Game::CoinSpawner;

namespace {

// The shipped spawner templates, instantiated as the level does, bursting at a target with
// real physics in seeded 1/60 s frames.
class CoinSpawnerTemplatesTest : public scene_test::SceneTest {
protected:
    CoinSpawnerTemplatesTest()
    {
        engine::Random::InitState(5);
        // Member initialisers have run by now, so the registry and level exist. Clearing first
        // means the root registered next is the sole entry.
        registry_->Clear();
        registry_->Register<Game::PhysicsRoot>(level_, true);
        target_->SetPosition({3, 2, 0});
    }

    void TearDown() override
    {
        registry_->Clear();
        SceneTest::TearDown();
    }

    static constexpr double kFrame = 1.0 / 60.0;

    engine::FrameLoop loop_;
    // Runs on across both templates, so the absolute time handed to the loop keeps rising instead
    // of jumping back to zero for the second one.
    int frames_ = 0;
    Utilities::ServiceLocator* registry_ = GameObject::Create("Registry")->AddComponent<Utilities::ServiceLocator>();
    Game::PhysicsRoot* level_ = GameObject::Create("Level")->AddComponent<Game::PhysicsRoot>();
    engine::Transform* target_ = GameObject::Create("Target")->GetTransform();
};

} // namespace

TEST_F(CoinSpawnerTemplatesTest, EachSpawnerTemplateBurstsItsCoinsIntoTheTarget)
{
    for (const std::string name : {"Coins/CoinSpawner", "Coins/CoinSpawnerForPerfect"}) {
        SCOPED_TRACE(name);
        const auto spawnerTemplate = engine::Resources::Load<engine::Template>(name);
        ASSERT_NE(nullptr, spawnerTemplate);
        auto* spawner = engine::Instantiate(*spawnerTemplate)->GetComponent<CoinSpawner>();
        ASSERT_NE(nullptr, spawner);
        spawner->Initialize(true);
        std::int64_t paid = 0;
        std::vector<std::int64_t> allReached;
        // These handlers hold references to locals of one pass, so the spawner must raise nothing
        // after the pass ends.
        spawner->OnCoinReached.Subscribe(
            [&paid](std::int64_t, std::int64_t perCoin, bool, bool) { paid += perCoin; });
        spawner->OnAllCoinsReached.Subscribe([&allReached](std::int64_t count) { allReached.push_back(count); });

        const engine::RoutineHandle burst =
            engine::StartRoutine(*spawner, spawner->SpawnCoinsAtPosition(10, {0, 1, 0}, 10, target_));
        // At most 300 frames, five seconds of game time; a burst that hangs falls out here and
        // fails the next check.
        for (int frame = 1; frame <= 300 && burst.IsRunning(); ++frame) {
            loop_.RunFrame(kFrame, kFrame * ++frames_);
        }
        EXPECT_FALSE(burst.IsRunning());
        // One element of value 10 means the event came exactly once, not merely that ten coins
        // arrived.
        EXPECT_EQ(std::vector<std::int64_t>{10}, allReached);
        EXPECT_EQ(10, paid);
        // Leftover coins would also be counted in the next template's pass, as both share this
        // root.
        EXPECT_EQ(0, level_->GetTransform()->ChildCount());
    }
}
