/*
 * Checks how a gimmick takes damage, breaks, reports the break, limits its hit effects and works
 * out the damage it deals. A test first sets the fields through MakeGimmick's callback or
 * directly, then initializes the gimmick alone or through the manager, and only then hits or
 * breaks it. Running frames lets the manager's steps raise and lower flags and lets the intervals
 * pass. Journal parts and executors record their calls by name, which is how order and number of
 * calls are checked.
 */
#include "game/fighters/GimmickBase.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "GimmickFixture.h"
#include "WeaponFixture.h"
#include "engine/time/Time.h"
#include "game/fighters/GimmickHitCharacterHook.h"
#include "game/progression/ReinforcementDataScriptableObject.h"

using engine::Ref;
using engine::Vector3;
using Game::GimmickBase;
using scene_test::SceneTest;

namespace {

class GimmickBaseTest : public gimmicks_test::GimmickTest {
protected:
    // The gimmick comes back configured but not initialized. The caller has to run
    // InitializeManager before the first hit.
    GimmickBase* WithHitPoints(double hitPoints, bool autoBreak)
    {
        return MakeGimmick<GimmickBase>("Box", [&](GimmickBase& g) {
            Field<bool>(g, "_useHitPoint") = true;
            Field<double>(g, "_initialHitPoint") = hitPoints;
            Field<bool>(g, "_autoBreakWhenHitPointZero") = autoBreak;
        });
    }
};

// The first hit leaves 30 - 20 = 10 points and returns false; the second takes more than is left
// and returns true. A third hit returns false because a broken gimmick no longer accepts damage.
// The flag is read after a frame because the gimmick's step reports the break, and one frame later
// it is down again.
TEST_F(GimmickBaseTest, ThirtyHitPointsBreakOnTheSecondHitOfTwentyAndReportItForOneStep)
{
    GimmickBase* gimmick = WithHitPoints(30.0, true);
    InitializeManager();
    Game::DamageData first;
    first.Damage = 20.0;
    EXPECT_TRUE(gimmick->AllowApplyDamage());
    EXPECT_FALSE(gimmick->ApplyDamage(first));
    EXPECT_FALSE(gimmick->IsBroken());
    EXPECT_TRUE(gimmick->ApplyDamage(20.0));
    EXPECT_TRUE(gimmick->IsBroken());
    EXPECT_FALSE(gimmick->AllowApplyDamage());
    EXPECT_FALSE(gimmick->ApplyDamage(20.0));

    RunFrame();
    EXPECT_TRUE(gimmick->OnBrokenFlag());
    ASSERT_EQ(manager->CurrentBrokenGimmicks().size(), 1u);
    RunFrame();
    EXPECT_FALSE(gimmick->OnBrokenFlag());
    EXPECT_TRUE(manager->CurrentBrokenGimmicks().empty());
}

// A hit of 40 on 30 points still returns true, since the return value tells that the points ran
// out and not that the gimmick broke. The stored hit is checked by its position.
TEST_F(GimmickBaseTest, WithoutAutoBreakZeroHitPointsKeepTheKillingHitAndTheGimmickIntact)
{
    GimmickBase* gimmick = WithHitPoints(30.0, false);
    InitializeManager();
    Game::DamageData hit;
    hit.Damage = 40.0;
    hit.HitPosition = Vector3(1, 2, 3);
    EXPECT_TRUE(gimmick->ApplyDamage(hit));
    ASSERT_NE(gimmick->DeadDamageData(), nullptr);
    EXPECT_EQ(gimmick->DeadDamageData()->HitPosition, Vector3(1, 2, 3));
    EXPECT_FALSE(gimmick->IsBroken());
}

TEST_F(GimmickBaseTest, AGimmickWithoutUsableHitPointsTakesNoDamage)
{
    struct Case {
        bool useHitPoint;
        double initial;
    };
    // Hit points are switched off in the first case and start at a negative number or zero in the
    // others. Auto break is on throughout, so a gimmick that counted as already empty would show
    // up as broken.
    for (const Case c : {Case{false, 30.0}, Case{true, -1.0}, Case{true, 0.0}}) {
        auto* gimmick = MakeGimmick<GimmickBase>("Plain", [&](GimmickBase& g) {
            Field<bool>(g, "_useHitPoint") = c.useHitPoint;
            Field<double>(g, "_initialHitPoint") = c.initial;
            Field<bool>(g, "_autoBreakWhenHitPointZero") = true;
        });
        gimmick->Initialize(nullptr);
        EXPECT_FALSE(gimmick->AllowApplyDamage()) << c.initial;
        EXPECT_FALSE(gimmick->ApplyDamage(100.0)) << c.initial;
        EXPECT_FALSE(gimmick->IsBroken()) << c.initial;
        EXPECT_EQ(gimmick->DeadDamageData(), nullptr);
    }
}

// The second contact comes after 0.2 s, too soon for another effect, though the part still hears
// of it. The third comes 0.5 s after the first and is late enough.
TEST_F(GimmickBaseTest, EveryContactReachesThePartsButEffectsComeOncePerInterval)
{
    Utilities::ParticleController* spark = Effect("Spark");
    auto* gimmick = MakeGimmick<GimmickBase>("Saw", [&](GimmickBase& g) {
        Field<bool>(g, "_hitParticleEnabled") = true;
        Field<Ref<Utilities::ParticleController>>(g, "_hitParticleControllerPrefab") = spark;
        Field<float>(g, "_hitParticleScale") = 2.0f;
    });
    AddPart(*gimmick, "Part");
    InitializeManager();

    gimmick->HitCharacter(Vector3(1, 0, 0));
    RunSeconds(0.2);
    gimmick->HitCharacter(Vector3(2, 0, 0));
    EXPECT_EQ(SceneTest::Count("Part.HitCharacter"), 2);
    EXPECT_EQ(SceneTest::Count("Part.ApplyHitEffect"), 1);
    EXPECT_EQ(CountNamed(physicsRoot->GetTransform(), "Spark(Clone)"), 1);
    // The first child is the effect of the first contact, so it stands at x 1 and not at 2. The
    // single scale value of 2 applies to all three axes.
    const engine::Transform* particle = physicsRoot->GetTransform()->GetChild(0);
    EXPECT_EQ(particle->Position(), Vector3(1, 0, 0));
    EXPECT_EQ(particle->LocalScale(), Vector3(2, 2, 2));

    RunSeconds(0.3);
    gimmick->HitCharacter(Vector3(3, 0, 0));
    EXPECT_EQ(SceneTest::Count("Part.ApplyHitEffect"), 2);
}

TEST_F(GimmickBaseTest, ABrokenGimmickIsDestroyedFivePhysicsSecondsLaterAndThenSkipped)
{
    GimmickBase* gimmick = MakeGimmick<GimmickBase>("Crate", [](GimmickBase& g) {
        Field<bool>(g, "_autoDestroyEnabled") = true;
    });
    // The bare pointer dangles once the gimmick is destroyed; this reference can still be asked
    // whether its object is alive.
    const Ref<GimmickBase> held = gimmick;
    AddPart(*gimmick, "Part");
    InitializeManager();
    RunFrame();
    gimmick->Break();
    EXPECT_EQ(SceneTest::Count("Part.Break"), 1);
    const float brokenAt = engine::Time::PhysicsTime();
    // The limit of 6 s ends the loop even if the gimmick is never destroyed, so the test fails
    // instead of hanging.
    while (held.IsAlive() && engine::Time::PhysicsTime() - brokenAt < 6.0f) {
        RunFrame();
    }
    EXPECT_FALSE(held.IsAlive());
    EXPECT_EQ(engine::Time::PhysicsTime() - brokenAt, 5.0f);
    // The destroyed gimmick keeps its place in the manager's list, so the two further frames must
    // pass over a dead entry. The part's count stays at the single step it got before the break.
    EXPECT_EQ(manager->Gimmicks().size(), 1u);
    RunFrames(2);
    EXPECT_EQ(SceneTest::Count("Part.ManualFixedUpdate"), 1);
}

TEST_F(GimmickBaseTest, APartAlsoListedForTheBreakIsInitializedOnceThenBrokenAndExecuted)
{
    GimmickBase* gimmick = MakeGimmick<GimmickBase>("Chest");
    gimmicks_test::JournalPart* part = AddPart(*gimmick, "Lid");
    // AddPart has already attached the part to the gimmick, so it is now listed twice. It must
    // still be initialized once, and the break list adds Execute after Break. The second Break
    // call leaves both the journal and the handler count alone.
    Field<std::vector<Ref<Game::GimmickBehaviour>>>(*gimmick, "_gimmickBehavioursWhenBreak") = {part};
    int heard = 0;
    gimmick->BrokenHandler().Subscribe([&heard] { ++heard; });
    InitializeManager();
    gimmick->Break();
    gimmick->Break();
    EXPECT_EQ(SceneTest::Journal(), (std::vector<std::string>{"Lid.Initialize", "Lid.Break", "Lid.Execute"}));
    EXPECT_EQ(heard, 1);
}

TEST_F(GimmickBaseTest, TheHitHookSkipsContactsUntilItsIntervalHasPassedSinceInitialization)
{
    GimmickBase* gimmick = MakeGimmick<GimmickBase>("Spikes");
    auto* hook = engine::GameObject::Create("Hook", gimmick->GetTransform())->AddComponent<Game::GimmickHitCharacterHook>();
    auto* executor = engine::GameObject::Create("Sting")->AddComponent<weapons_test::JournalExecutor>();
    Field<std::vector<Ref<Game::ExecutorBehaviour>>>(*hook, "_executorBehavioursPlaced") = {executor};
    Field<std::vector<Ref<Game::GimmickBehaviour>>>(*gimmick, "_gimmickBehaviours") = {hook};
    InitializeManager();
    RunSeconds(0.3);
    gimmick->HitCharacter(Vector3::zero);
    EXPECT_EQ(SceneTest::Count("Sting.Execute"), 0);
    RunSeconds(0.3);
    gimmick->HitCharacter(Vector3::zero);
    gimmick->HitCharacter(Vector3::zero);
    EXPECT_EQ(SceneTest::Count("Sting.Execute"), 1);
}

TEST_F(GimmickBaseTest, DealtDamageGrowsOnlyThroughAnEnabledUpgradeTableAndStaysFinite)
{
    GimmickBase* gimmick = MakeGimmick<GimmickBase>("Blade");
    auto table = std::make_shared<Game::ReinforcementDataScriptableObject>();
    gimmick->Initialize(table);
    EXPECT_EQ(gimmick->CalcDamageInternal(10.0, 5), 10.0);
    // The table is switched on after Initialize and the next call already follows it, so the
    // gimmick consults the table at each calculation.
    table->_reinforcementFunctionEnabled = true;
    EXPECT_EQ(gimmick->CalcDamageInternal(10.0, 5), table->GetGimmickDamage(10.0, 5));
    // An infinite result is cut to the largest double, which keeps later hit point sums finite.
    EXPECT_EQ(gimmick->CalcDamageInternal(std::numeric_limits<double>::infinity(), 0),
              std::numeric_limits<double>::max());
}

} // namespace
