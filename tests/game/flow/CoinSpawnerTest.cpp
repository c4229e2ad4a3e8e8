/*
 * Bursts coins from spawners built in code and checks how money is split, when coins arrive,
 * whether they follow a moving target and what an empty burst does. MakeSpawner wires the coin
 * template and subscribes handlers that fill arrivals_ and allReached_; Burst notes the start time
 * and starts the routine; RunFrame and RunUntilArrivals move time on. Spawners made in the same
 * test write to the same two lists, so a test must clear a list before it reuses it for a fresh
 * count.
 */
#include "game/flow/CoinSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/utilities/ServiceLocator.h"

using engine::GameObject;
using engine::Vector3;
using Game::CoinController;
using Game::CoinSpawner;

namespace {

// What one coin-reached event carried, plus the time and distance measured while the event was
// being raised.
struct Arrival {
    std::int64_t total = 0;
    std::int64_t perCoin = 0;
    bool first = false;
    // Counted from the latest Burst call, not from the start of the test.
    float seconds = 0.0f;
    // From the target to the nearest coin still shown; the arriving coin is one of them.
    float nearestCoinDistance = 0.0f;
};

// Spawners of the default settings over a physical coin template, under a registered level
// root, stepped in seeded 1/60 s frames with real physics.
class CoinSpawnerTest : public scene_test::SceneTest {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    CoinSpawnerTest()
    {
        engine::Random::InitState(17);
        registry_->Clear();
        registry_->Register<Game::PhysicsRoot>(level_, true);
        target_->SetPosition({4, 2, 0});
    }

    void TearDown() override
    {
        // Cleared before the base class tears down, so that registry_ is not used after that step.
        registry_->Clear();
        SceneTest::TearDown();
    }

    CoinSpawner* MakeSpawner()
    {
        auto* spawner = GameObject::Create("Spawner")->AddComponent<CoinSpawner>();
        // The pointer aims at the controller inside the template but shares ownership of coin_, so
        // the template lives as long as the spawner keeps its prefab. It is set before Initialize,
        // so the spawner already has it by then.
        engine::FieldList(*spawner).Get<std::shared_ptr<CoinController>>("_coinPrefab") =
            std::shared_ptr<CoinController>(coin_, coin_->Root().GetComponent<CoinController>());
        spawner->Initialize(true);
        spawner->OnCoinReached.Subscribe([this](std::int64_t total, std::int64_t perCoin, bool first, bool isPlayer) {
            EXPECT_TRUE(isPlayer);
            arrivals_.push_back({total, perCoin, first, engine::Time::FrameTime() - startTime_, NearestCoinDistance()});
        });
        spawner->OnAllCoinsReached.Subscribe([this](std::int64_t count) { allReached_.push_back(count); });
        return spawner;
    }

    engine::RoutineHandle Burst(CoinSpawner* spawner, std::int32_t money)
    {
        // Read before the routine starts, since starting it can already run it to its end, as a
        // burst of no coins shows.
        startTime_ = engine::Time::FrameTime();
        return engine::StartRoutine(*spawner, spawner->SpawnCoinsAtPosition(money, {0, 1, 0}, money, target_));
    }

    void RunFrame()
    {
        // Time is the frame number times the step rather than a running sum, so rounding errors do
        // not pile up; the first frame ends at 1/60 s.
        ++frame_;
        loop_.RunFrame(kFrame, kFrame * frame_);
    }

    // Frames until that many arrivals, at most five seconds of them.
    void RunUntilArrivals(std::size_t count, const Vector3& targetStep = {})
    {
        // The count is the size of the whole list, not of new arrivals: after ten coins, asking
        // for 15 waits for five more. Running out of frames is silent, so callers check the size
        // themselves.
        for (int i = 0; i < 300 && arrivals_.size() < count; ++i) {
            // The target moves before the frame runs, so coins meet its new place within the same
            // frame.
            target_->SetPosition(target_->Position() + targetStep);
            RunFrame();
        }
    }

    int CoinCount() const { return level_->GetTransform()->ChildCount(); }

    std::vector<Arrival> arrivals_;
    std::vector<std::int64_t> allReached_;

private:
    float NearestCoinDistance() const
    {
        engine::Transform* root = level_->GetTransform();
        // Stays this large when no coin is shown, so a check for a small distance fails rather
        // than passes by accident.
        float nearest = 1e30f;
        for (int i = 0; i < root->ChildCount(); ++i) {
            engine::Transform* coin = root->GetChild(i);
            if (coin->GetGameObject()->ActiveSelf()) {
                nearest = std::min(nearest, Vector3::Distance(coin->Position(), target_->Position()));
            }
        }
        return nearest;
    }

    engine::FrameLoop loop_;
    Utilities::ServiceLocator* registry_ = GameObject::Create("Registry")->AddComponent<Utilities::ServiceLocator>();
    Game::PhysicsRoot* level_ = GameObject::Create("Level")->AddComponent<Game::PhysicsRoot>();
    // "#body" ties the controller's _rigidbody to the component with that id in the same template.
    std::shared_ptr<engine::Template> coin_ = engine::Template::Read(
        R"({ "name": "Coin", "components": [
             { "type": "engine::Rigidbody", "id": "body", "mass": 0.1 },
             { "type": "engine::SphereCollider", "radius": 0.1 },
             { "type": "Game::CoinController", "_rigidbody": { "ref": "#body" } } ] })",
        "Coin.json", nullptr);
    float startTime_ = 0.0f;
    int frame_ = 0;

protected:
    engine::Transform* target_ = GameObject::Create("Target")->GetTransform();
};

} // namespace

TEST_F(CoinSpawnerTest, SplitsTheMoneyOverAtMostThirtyCoinsAndEndsWhenTheLastArrives)
{
    // 100 is over the limit of 30 coins, and 100 / 30 in whole numbers gives 3 a coin; 20 is under
    // it and gives 20 coins of 1.
    struct Case {
        std::int32_t money;
        int coins;
        std::int64_t perCoin;
    };
    for (const Case c : {Case{100, 30, 3}, Case{20, 20, 1}}) {
        SCOPED_TRACE(c.money);
        arrivals_.clear();
        allReached_.clear();
        CoinSpawner* spawner = MakeSpawner();
        const engine::RoutineHandle burst = Burst(spawner, c.money);
        // Four frames are about 0.07 s: long enough for every coin to be out, too short for one to
        // have arrived and gone.
        for (int i = 0; i < 4; ++i) {
            RunFrame();
        }
        EXPECT_EQ(c.coins, CoinCount());

        RunUntilArrivals(static_cast<std::size_t>(c.coins));
        ASSERT_EQ(static_cast<std::size_t>(c.coins), arrivals_.size());
        for (const Arrival& arrival : arrivals_) {
            EXPECT_EQ(c.money, arrival.total);
            EXPECT_EQ(c.perCoin, arrival.perCoin);
        }
        EXPECT_EQ(std::vector<std::int64_t>{c.coins}, allReached_);
        EXPECT_TRUE(spawner->IsAllCoinsReached());
        // The spawner already reports all coins reached; the routine gets one more frame to end
        // and the coins to leave the level.
        RunFrame();
        EXPECT_FALSE(burst.IsRunning());
        EXPECT_EQ(0, CoinCount());
    }
}

TEST_F(CoinSpawnerTest, FirstCoinArrivesAfterItsHoldAndFlightAndOnlyOnceInTheSpawnersLife)
{
    CoinSpawner* spawner = MakeSpawner();
    (void)Burst(spawner, 10);
    RunUntilArrivals(1);
    ASSERT_EQ(1u, arrivals_.size());
    // At 60 frames a second this window runs from about frame 57 to frame 111 after the burst.
    EXPECT_GE(arrivals_[0].seconds, 0.95f);
    EXPECT_LE(arrivals_[0].seconds, 1.85f);

    // The first burst must be fully in before the second starts, so that entries 10 to 14 belong
    // to the second alone.
    RunUntilArrivals(10);
    (void)Burst(spawner, 5);
    RunUntilArrivals(15);
    ASSERT_EQ(15u, arrivals_.size());
    for (std::size_t i = 0; i < arrivals_.size(); ++i) {
        // Entry 10 is the second burst's first coin and must not be marked as first.
        EXPECT_EQ(i == 0, arrivals_[i].first) << i;
    }
}

TEST_F(CoinSpawnerTest, CoinsFollowATargetThatMovesDuringTheirFlight)
{
    (void)Burst(MakeSpawner(), 8);
    // At 0.05 a frame the target moves about 2.85 units in 57 frames, so a coin that flew to its
    // starting place would end far outside the 0.2 allowed below.
    RunUntilArrivals(8, {0.05f, 0, 0});
    ASSERT_EQ(8u, arrivals_.size());
    for (const Arrival& arrival : arrivals_) {
        EXPECT_LT(arrival.nearestCoinDistance, 0.2f);
    }
}

TEST_F(CoinSpawnerTest, ABurstOfNoCoinsEndsAtOnce)
{
    for (const std::int32_t money : {0, -3}) {
        allReached_.clear();
        CoinSpawner* spawner = MakeSpawner();
        const engine::RoutineHandle burst = Burst(spawner, money);
        // No frame has run yet, so the routine must have finished inside the call that started it.
        EXPECT_FALSE(burst.IsRunning());
        EXPECT_TRUE(spawner->IsAllCoinsReached());
        // The event is still raised once, with a count of zero, so listeners waiting for the end
        // of a burst are told.
        EXPECT_EQ(std::vector<std::int64_t>{0}, allReached_);
        EXPECT_EQ(0, CoinCount());
    }
}
