/*
 * Runs the concrete gimmick kinds through whole frames and checks what shows from outside:
 * explosion, break, view scale, lid angle, position. Each test builds its gimmick first, with
 * fields set while the object is still inactive, and then initializes the manager, which the
 * fixture steps in every frame. Damage or a break follows, and time moves on through RunFrame,
 * RunFrames or RunSeconds. A frame is exactly one physics step of 1/64 s, so a test can name the
 * step on which a timer ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "GimmickFixture.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/fighters/GimmickBomb.h"
#include "game/fighters/GimmickMove.h"
#include "game/fighters/GimmickSawView.h"
#include "game/fighters/GimmickTreasureBox.h"

using engine::Ref;
using engine::Vector3;

namespace {

class GimmickKindsTest : public gimmicks_test::GimmickTest {
protected:
    // Makes a gimmick that uses hit points. With autoBreak off it stays standing at zero, which
    // leaves an exploder time to count down.
    template <class G>
    G* Breakable(const std::string& name, double hitPoints, bool autoBreak,
                 const std::function<void(G&)>& configure = {})
    {
        return MakeGimmick<G>(name, [&](G& g) {
            Field<bool>(g, "_useHitPoint") = true;
            Field<double>(g, "_initialHitPoint") = hitPoints;
            Field<bool>(g, "_autoBreakWhenHitPointZero") = autoBreak;
            // Exploder kinds also need a collider for their blast; the trigger sphere that
            // MakeGimmick has already added serves as one.
            if constexpr (std::is_base_of_v<Game::GimmickExploder, G>) {
                Field<Ref<engine::SphereCollider>>(g, "_explosionCollider") =
                    g.template GetComponent<engine::SphereCollider>();
            }
            // Runs last, so a test can override the values set above. Calling an empty
            // std::function would throw, hence the check.
            if (configure) {
                configure(g);
            }
        });
    }
};

TEST_F(GimmickKindsTest, AnExploderThatBreaksAtZeroHitPointsNeverExplodes)
{
    Utilities::ParticleController* blast = Effect("Blast");
    auto* exploder = Breakable<Game::GimmickExploder>("Barrel", 10.0, true, [&](Game::GimmickExploder& g) {
        Field<float>(g, "_explosionWaitInterval") = 1.0f;
        Field<Ref<Utilities::ParticleController>>(g, "_explosionParticleControllerPrefab") = blast;
    });
    InitializeManager();
    // Damage equal to the hit points brings them to zero, and the break happens within this call,
    // before any frame runs.
    EXPECT_TRUE(exploder->ApplyDamage(10.0));
    EXPECT_TRUE(exploder->IsBroken());
    // 128 frames, twice the 1 s wait, so a countdown that outlived the break would have ended by
    // now.
    RunSeconds(2.0);
    EXPECT_FALSE(exploder->IsExploded());
    EXPECT_EQ(CountNamed(exploder->GetTransform(), "Blast(Clone)"), 0);
}

TEST_F(GimmickKindsTest, AnExploderCountsDownInPhysicsStepsThenBreaksWithItsEffect)
{
    Utilities::ParticleController* blast = Effect("Blast");
    auto* exploder = Breakable<Game::GimmickExploder>("Barrel", 10.0, false, [&](Game::GimmickExploder& g) {
        Field<float>(g, "_explosionWaitInterval") = 1.0f;
        Field<Ref<Utilities::ParticleController>>(g, "_explosionParticleControllerPrefab") = blast;
        // Lists the same sphere as a physics collider, so that the test can see the break disable
        // it.
        Field<std::vector<Ref<engine::Collider>>>(g, "_physicsColliders") = {g.template GetComponent<engine::Collider>()};
    });
    InitializeManager();
    exploder->ApplyDamage(10.0);
    // At time scale 0 the next 128 frames must add nothing to the countdown, although they would
    // cover the wait twice.
    engine::Time::SetTimeScale(0);
    RunSeconds(2.0);
    EXPECT_FALSE(exploder->IsExploded());
    engine::Time::SetTimeScale(1);
    // The 1 s wait is 64 steps of 1/64 s: after 63 the countdown is at 63/64, and the single frame
    // below completes it.
    RunFrames(63);
    EXPECT_FALSE(exploder->IsExploded());
    RunFrame();
    EXPECT_TRUE(exploder->IsExploded());
    EXPECT_TRUE(exploder->IsBroken());
    EXPECT_FALSE(exploder->GetComponent<engine::Collider>()->Enabled());
    EXPECT_EQ(CountNamed(exploder->GetTransform(), "Blast(Clone)"), 1);
}

TEST_F(GimmickKindsTest, ABombHalfwayThroughItsWaitShowsItsViewAtOnePointOneTimesItsSize)
{
    auto* bomb = Breakable<Game::GimmickBomb>("Bomb", 10.0, false, [](Game::GimmickBomb& g) {
        engine::GameObject* view = engine::GameObject::Create("View", g.GetTransform());
        auto* renderer = view->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<engine::Material>("Unlit/Color"));
        Field<std::vector<Ref<engine::MeshRenderer>>>(g, "_viewMeshRenderers") = {renderer};
        Field<float>(g, "_explosionWaitInterval") = 1.0f;
        // Both curves run straight from (0, 0) to (1, 1), so they return the elapsed share of the
        // wait unchanged.
        Field<engine::AnimationCurve>(g, "_willExplosionScaleAnimationCurve") = engine::AnimationCurve::Linear(0, 0, 1, 1);
        Field<engine::AnimationCurve>(g, "_willExplosionEmissionAnimationCurve") = engine::AnimationCurve::Linear(0, 0, 1, 1);
    });
    InitializeManager();
    bomb->ApplyDamage(10.0);
    RunSeconds(0.5);
    const engine::Transform* view = bomb->GetTransform()->Find("View");
    // At 32 of 64 steps the curves give 0.5. The emission rate takes that value as it is, while
    // the scale only grows from 1 to 1.1.
    EXPECT_NEAR(view->LocalScale().x, 1.1f, 1e-4f);
    EXPECT_NEAR(view->LocalScale().y, 1.1f, 1e-4f);
    auto* renderer = view->GetGameObject()->GetComponent<engine::MeshRenderer>();
    EXPECT_NEAR(renderer->GetMaterial()->GetFloat("_ExplosionEmissionRate"), 0.5f, 1e-4f);
}

TEST_F(GimmickKindsTest, ATreasureBoxOpensAtZeroHitPointsAndItsLidTurnsOpenInOneSecond)
{
    auto* box = Breakable<Game::GimmickTreasureBox>("Treasure", 10.0, true, [](Game::GimmickTreasureBox& g) {
        Field<Ref<engine::Transform>>(g, "_lidTransform") =
            engine::GameObject::Create("Lid", g.GetTransform())->GetTransform();
        Field<Ref<engine::Transform>>(g, "_bodyTransform") = g.GetTransform();
    });
    InitializeManager();
    EXPECT_TRUE(box->ApplyDamage(10.0));
    // Opened and broken are both set by the damage call itself; only the lid's turn takes time.
    EXPECT_TRUE(box->IsOpened());
    EXPECT_TRUE(box->IsBroken());
    const engine::Transform* lid = box->GetTransform()->Find("Lid");
    RunSeconds(0.5);
    const float halfway = engine::Quaternion::Angle(lid->LocalRotation(), engine::Quaternion::identity);
    // The wide range leaves the easing of the turn free and only demands that the lid is clearly
    // under way.
    EXPECT_GT(halfway, 10.0f);
    EXPECT_LT(halfway, 80.0f);
    RunSeconds(0.5);
    // Measured against the final rotation, not identity, so the direction counts too: a lid at +90
    // would be 180 degrees off.
    EXPECT_NEAR(engine::Quaternion::Angle(lid->LocalRotation(), engine::Quaternion::Euler(-90, 0, 0)), 0.0f, 0.1f);
}

TEST_F(GimmickKindsTest, AMoverWithPingPongGoesFiveUnitsOutAndBackInFiveSeconds)
{
    auto* mover = MakeGimmick<GimmickMove>("Lift");
    InitializeManager();
    float farthest = 0.0f;
    // 320 steps are 5 s. Ten units of travel over them average 0.03125 a step, so the 0.05 allowed
    // at the end covers about one step.
    for (int i = 0; i < 320; ++i) {
        RunFrame();
        farthest = std::max(farthest, mover->GetTransform()->Position().x);
    }
    EXPECT_NEAR(farthest, 5.0f, 1e-3f);
    EXPECT_LT(mover->GetTransform()->Position().x, 0.05f);
}

TEST_F(GimmickKindsTest, ASlowLoopingMoverMovesAndJumpsBackOnlyWhenItWraps)
{
    auto* mover = MakeGimmick<GimmickMove>("Belt", [](GimmickMove& g) {
        // 0.5 units at 0.2 per second take 2.5 s, so the wrap is due on step 160.
        g.pingPong = false;
        g.moveDistance = 0.5f;
        g.moveSpeed = 0.2f;
    });
    InitializeManager();
    RunSeconds(1.0);
    EXPECT_NEAR(mover->GetTransform()->Position().x, 0.2f, 1e-5f);
    // 64 steps have already run, so this stops at step 159, one step's travel (0.2 / 64) short of
    // the full distance.
    RunFrames(159 - 64);
    EXPECT_NEAR(mover->GetTransform()->Position().x, 0.5f - 0.2f / 64, 1e-5f);
    RunFrame();
    // Step 160 lands exactly on the start, with no remainder carried over, and the next step moves
    // on from there.
    EXPECT_EQ(mover->GetTransform()->Position().x, 0.0f);
    RunFrame();
    EXPECT_NEAR(mover->GetTransform()->Position().x, 0.2f / 64, 1e-5f);
}

TEST_F(GimmickKindsTest, ASawViewTurnsByItsStepWhileItsGimmickIsIntact)
{
    auto* saw = MakeGimmick<Game::GimmickBase>("Saw");
    auto* view = engine::GameObject::Create("Blade", saw->GetTransform())->AddComponent<Game::GimmickSawView>();
    Field<Vector3>(*view, "_deltaRotationDegree") = Vector3(0, 0, 10);
    Field<std::vector<Ref<Game::GimmickBehaviour>>>(*saw, "_gimmickBehaviours") = {view};
    InitializeManager();
    RunFrames(3);
    saw->Break();
    RunFrames(3);
    // Three steps of 10 degrees make 30; if the view still turned after the break, the angle would
    // be 60.
    EXPECT_NEAR(engine::Quaternion::Angle(view->GetTransform()->LocalRotation(), engine::Quaternion::Euler(0, 0, 30)),
                0.0f, 0.01f);
}

} // namespace
