/*
 * Puts fighters through death, timed damage, knock back, damage scaling, overlap pushing, growth,
 * missing wiring and skin changes, then checks the state they end in. The tests share one rig:
 * AddFighter places a fighter, RunFrames advances the simulation, and a case is set up through
 * characterArgs, voxelBones or fields reached with FieldList. Order matters: the growth flag goes
 * in before Initialize, and animator states and overlap pushes are read after a further evaluation
 * or frame. The overlap and skin fixtures build on the base one, calling its SetUp before adding
 * their own.
 */
#include "game/fighters/CharacterBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/FieldList.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/MathExpect.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "game/fighters/AttackSettingsScriptableObject.h"
#include "game/fighters/CharacterNockBackData.h"
#include "game/fighters/CharacterSkinData.h"
#include "game/fighters/FighterRig.h"
#include "game/utilities/LogCapture.h"
#include "game/voxel/DestructibleVoxelProxyBlockHead.h"
#include "game/voxel/DestructibleVoxelRagdoll.h"

using engine::Vector3;
using Game::CharacterBase;
using Game::CharacterSideType;
using Game::DeadCauserType;
using State = CharacterBase::CharacterState;
using fighter_test::FighterRigTest;
using fighter_test::TestCharacter;

namespace {

class CharacterBaseTest : public FighterRigTest {
protected:
    // Counts OnCharacterDied.
    struct DeathCount {
        int raised = 0;
        void OnDied(CharacterBase*) { ++raised; }
    };
};

// With initialize set to false the fighter exists but Initialize has not run, so these are the
// values a reader gets in that gap. The dead time is infinity, which lies later than any finite
// time and so cannot pass for a past death, and the two line movers checked here already hold one
// position instead of being empty.
TEST_F(CharacterBaseTest, BeforeInitializeTheFighterIsNeitherDeadNorSizedAndEachMoverHoldsTheOrigin)
{
    TestCharacter* fighter = AddFighter("Fresh", CharacterSideType::Enemy, {0, 0, 0}, /*initialize=*/false);
    EXPECT_FALSE(fighter->IsDead());
    EXPECT_EQ(std::numeric_limits<float>::infinity(), fighter->DeadTime());
    EXPECT_FLOAT_EQ(0.25f, fighter->RelativeScaleWithDefault());
    EXPECT_EQ(1, fighter->SpineLineMoverPositionCount());
    EXPECT_EQ(1, fighter->WeaponLineMover()->PositionCount());
}

TEST_F(CharacterBaseTest, DeathRecordsItsCauseAndKillerOnceAndKeepsItsTime)
{
    // The routes to death: a direct Kill, the death of the body, or the body's death followed
    // three frames later by a Kill on the already dead fighter.
    enum class Way { Fall, BodyDies, BodyDiesThenFalls };
    struct Case {
        const char* name;
        bool hitFirst;
        Way way;
        DeadCauserType cause;
        bool killerIsAttacker;
    };
    // An attacker set earlier is credited when the body dies but not when the fighter falls, so
    // "fell after a hit" expects a null killer. In the last row the later fall replaces the cause,
    // ZeroHitPoint giving way to FallingToDeath, while the killer, the time and the single event
    // stay those of the first death.
    for (const Case& c : {Case{"fell unhit", false, Way::Fall, DeadCauserType::FallingToDeath, false},
                          Case{"fell after a hit", true, Way::Fall, DeadCauserType::FallingToDeath, false},
                          Case{"body died to an attacker", true, Way::BodyDies, DeadCauserType::ZeroHitPoint, true},
                          Case{"body died unhit", false, Way::BodyDies, DeadCauserType::ZeroHitPoint, false},
                          Case{"body died, then fell", true, Way::BodyDiesThenFalls, DeadCauserType::FallingToDeath,
                               true}}) {
        TestCharacter* attacker = AddFighter("Attacker", CharacterSideType::Player, {-3, 0, 0});
        TestCharacter* victim = AddFighter("Victim", CharacterSideType::Enemy, {3, 0, 0});
        DeathCount deaths;
        victim->OnCharacterDied.Subscribe(&deaths, &DeathCount::OnDied);
        if (c.hitFirst) {
            victim->SetLastAttacker(attacker);
        }
        RunFrames(3);
        if (c.way == Way::Fall) {
            victim->Kill(DeadCauserType::FallingToDeath);
        } else {
            KillBody(*victim);
        }
        // Taken straight after the first death and compared exactly further down. The three frames
        // run in between make a time recorded again by the second Kill differ from this one.
        const float deadTime = victim->DeadTime();
        EXPECT_TRUE(std::isfinite(deadTime)) << c.name;
        RunFrames(3);
        if (c.way == Way::BodyDiesThenFalls) {
            victim->Kill(DeadCauserType::FallingToDeath);
        }
        EXPECT_TRUE(victim->IsDead()) << c.name;
        EXPECT_EQ(c.cause, victim->DeadCauser()) << c.name;
        EXPECT_EQ(c.killerIsAttacker ? attacker : nullptr, victim->DeadCauserCharacter()) << c.name;
        EXPECT_EQ(deadTime, victim->DeadTime()) << c.name;
        EXPECT_EQ(1, deaths.raised) << c.name;
        // Runs while the death counter is still in scope, so the subscribed object outlives the
        // row's fighters. It also lets the next row reuse the same names and positions.
        Clear();
    }
}

// A physics step is 0.02 s, so 25 + 24 steps make 0.98 s and two more make 1.02 s, just past the
// one second limit. Had the second request at step 25 restarted the timer, the state would last
// until about step 75 and the Idle check at step 51 would fail.
TEST_F(CharacterBaseTest, DamagedLastsOneSecondOfPhysicsTimeUnlessAStrokeEnds)
{
    TestCharacter* fighter = AddFighter("Hit", CharacterSideType::Enemy, {0, 0, 0});
    fighter->ChangeState(State::Damaged);
    RunFrames(25);
    fighter->ChangeState(State::Damaged);
    RunFrames(24);
    EXPECT_EQ(State::Damaged, fighter->CurrentState()) << "0.98 s, and the second request did not restart it";
    RunFrames(2);
    EXPECT_EQ(State::Idle, fighter->CurrentState());

    fighter->ChangeState(State::Damaged);
    RunFrames(3);
    // Ends Damaged after 0.06 s, long before its timer would. The state changes at once, but the
    // animator shows Idle only after a frame has run.
    fighter->ChangeIdleState();
    EXPECT_EQ(State::Idle, fighter->CurrentState());
    RunFrames(1);
    EXPECT_TRUE(AnimatorOf(*fighter).GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // Sixty steps are 1.2 s, enough to pass the moment when the cut short Damaged would have run
    // out, so a leftover timer that still acted on the state would show here.
    RunFrames(60);
    EXPECT_EQ(State::Idle, fighter->CurrentState());
}

TEST_F(CharacterBaseTest, KnockBackPlaysDamageFromItsFixedStartTime)
{
    TestCharacter* fighter = AddFighter("Knocked", CharacterSideType::Enemy, {0, 0, 0});
    // Switched on before the state change, because the change to Damaged is what picks the
    // animation's start time.
    NockBack().NockBackEnabled = true;
    fighter->ChangeState(State::Damaged);
    // Evaluating with a zero time step applies the pending state change without advancing the
    // clip, so the time read below is the start offset itself. A normal frame would add its own
    // duration to it.
    engine::Animator::EvaluateAll(0.0f);
    const engine::AnimatorStateInfo info = AnimatorOf(*fighter).GetCurrentAnimatorStateInfo(0);
    ASSERT_TRUE(info.IsName("Damage"));
    // normalizedTime is a fraction of the clip, so multiplying by its length gives seconds. The
    // check therefore holds whatever the clip's length is.
    EXPECT_NEAR(0.13333333f, info.normalizedTime * info.length, 1e-4f);
}

TEST_F(CharacterBaseTest, DamageIsScaledByTheAttackSettingsAndUnscaledWithAnErrorOnceWithoutThem)
{
    TestCharacter* fighter = AddFighter("Striker", CharacterSideType::Player, {0, 6, 0});
    // Drops messages logged while the fighter was being set up, so the count below covers just the
    // two calls that follow.
    log.clear();
    EXPECT_FLOAT_EQ(1.0f, fighter->DamageValueMultiplier());
    EXPECT_FLOAT_EQ(1.0f, fighter->DamageValueMultiplier());
    // Both calls return 1, yet one line is expected: the error is reported on the first call and
    // not repeated. The match is on the prefix, leaving the rest of the message free to change.
    EXPECT_EQ(1, std::count_if(log.begin(), log.end(), [](const std::string& line) {
                  return line.rfind("[CharacterBase.DamageValueMultiplier]", 0) == 0;
              }));

    // Read returns an owning pointer to the general asset type, so release hands the object over
    // and reset takes ownership under the derived type. The fighter was initialized before this
    // asset was set, so reading 2.5 afterwards shows that the multiplier is not fixed at
    // Initialize.
    characterArgs->AttackSettingsScriptableObject.reset(dynamic_cast<Game::AttackSettingsScriptableObject*>(
        engine::DataAsset::Read(R"({"type": "Game::AttackSettingsScriptableObject", "_damageValueMultiplier": 2.5})",
                                "Strong.json", nullptr)
            .release()));
    EXPECT_FLOAT_EQ(2.5f, fighter->DamageValueMultiplier());
}

TEST_F(CharacterBaseTest, NothingChangesTheStateOnceDead)
{
    TestCharacter* fighter = AddFighter("Gone", CharacterSideType::Enemy, {0, 0, 0});
    fighter->Kill(DeadCauserType::FallingToDeath);
    // Idle and None are tried as well as Damaged, so neither the resting state nor the empty one
    // can bring a dead fighter back.
    for (State state : {State::Idle, State::Damaged, State::None}) {
        fighter->ChangeState(state);
        EXPECT_EQ(State::Dead, fighter->CurrentState());
    }
}

} // namespace

namespace {

class CharacterOverlapTest : public CharacterBaseTest {
protected:
    void SetUp() override
    {
        CharacterBaseTest::SetUp();
        // Set before a test adds its fighters, so they are created with overlap resolving already
        // on.
        characterArgs->ResolveOverlapBetweenCharactersEnabled = true;
    }

    // Kinematic spines reach their pushed place exactly at the next step.
    std::pair<TestCharacter*, TestCharacter*> Pair(float distance)
    {
        TestCharacter* a = AddFighter("A", CharacterSideType::Player, {0, 6, 0});
        TestCharacter* b = AddFighter("B", CharacterSideType::Enemy, {distance, 6, 0});
        for (TestCharacter* fighter : {a, b}) {
            fighter->SpineRigidbody()->SetIsKinematic(true);
        }
        return {a, b};
    }
};

TEST_F(CharacterOverlapTest, OverlappingFightersPushEachOtherApartByTheirDistance)
{
    struct Case {
        float distance;
        float push;
    };
    // Both rows fit a push of 10 * exp(1 - distance): at distance 1 it is 10, and at 3 it is 10 *
    // exp(-2), about 1.353. The fighters move in opposite directions by the same amount, so in the
    // second row A ends near -1.353 and B near 4.353.
    for (const Case& c : {Case{1, 10}, Case{3, 10 * std::exp(-2.0f)}}) {
        auto [a, b] = Pair(c.distance);
        // The first frame records the overlap and the second shows the move, so the record is
        // checked between them.
        RunFrames(1);
        ASSERT_EQ(1u, a->CharacterOverlapDataList().size()) << c.distance;
        RunFrames(1);
        EXPECT_NEAR(-c.push, a->SpinePosition().x, 1e-3f) << c.distance;
        EXPECT_NEAR(c.distance + c.push, b->SpinePosition().x, 1e-3f) << c.distance;
        Clear();
    }
}

TEST_F(CharacterOverlapTest, RecordsAreKeptOnceHeldWhileMovingAndDroppedWhenThePartnerDies)
{
    // At distance 1 an active push would move the fighters by 10, so the unchanged positions below
    // cannot come from a push too small to notice.
    auto [a, b] = Pair(1);
    a->AddPositionToSpineLineMover({5, 6, 0});
    a->AddPositionToSpineLineMover({9, 6, 0});
    // Starts A's line directly through its private field, without any player input. B has no line
    // moving, yet it must stay in place too: one moving spine holds back the push on both.
    engine::FieldList(*a).Get<engine::Ref<Game::LineMover>>("_spineLineMover")->StartMove(0);
    // Several frames of continued overlap must still leave one record for the partner, not one per
    // frame.
    RunFrames(3);
    ASSERT_EQ(1u, a->CharacterOverlapDataList().size());
    EXPECT_NEAR(0, a->SpinePosition().x, 1e-3f) << "no push while a spine follows its line";
    EXPECT_NEAR(1, b->SpinePosition().x, 1e-3f);

    // The dying fighter empties its own list at once, while the survivor drops its record of the
    // dead partner during the next frame.
    b->Kill(DeadCauserType::FallingToDeath);
    EXPECT_TRUE(b->CharacterOverlapDataList().empty());
    RunFrames(1);
    EXPECT_TRUE(a->CharacterOverlapDataList().empty());
}

TEST_F(CharacterBaseTest, WithoutSurplusVoxelsGrowthHoldsTheInitialScale)
{
    TestCharacter* fighter = AddFighter("Grower", CharacterSideType::Enemy, {0, 6, 0}, /*initialize=*/false);
    // Needs the fighter uninitialized, so that the flag is already on when Initialize runs.
    engine::FieldList(*fighter).Get<bool>("_enabledScaleByPartsRate") = true;
    Initialize(*fighter, CharacterSideType::Enemy);
    // Moves the scale away from its initial value, so finding (1, 1, 1) a frame later proves that
    // growth wrote it back and did not merely leave it alone.
    fighter->GetTransform()->SetLocalScale({3, 3, 3});
    RunFrames(1);
    EXPECT_EQ(Vector3(1, 1, 1), fighter->GetTransform()->LocalScale());
}

} // namespace

namespace {

TEST_F(CharacterBaseTest, AFighterMissingItsLineMoversNamesEachOne)
{
    LogCapture log;
    engine::GameObject* object = engine::GameObject::Create("Unwired");
    // Adding the component runs Awake at once, so the capture has to exist before this line and
    // the errors are complete after it.
    object->AddComponent<TestCharacter>();
    std::vector<std::string> errors;
    for (const LogCapture::Message& message : log.messages) {
        if (message.type == engine::LogType::Error) {
            errors.push_back(message.text);
        }
    }
    // Comparing whole vectors fixes the order and the number of errors as well as their text: one
    // missing mover must not stop the check of the next.
    EXPECT_EQ((std::vector<std::string>{"[CharacterBase.Awake] Unwired: _spineLineMover is not set",
                                        "[CharacterBase.Awake] Unwired: _weaponLineMover is not set",
                                        "[CharacterBase.Awake] Unwired: _invalidInputVisualizerLineMover is not set"}),
              errors);
    engine::DestroyImmediate(object);
}

class CharacterSkinTest : public CharacterBaseTest {
protected:
    void SetUp() override
    {
        CharacterBaseTest::SetUp();
        // The "#body" and "#box" references point at the components with those ids in the same
        // template, which wires the head's rigidbody and collider without a scene.
        head_ = std::shared_ptr<engine::Template>(engine::Template::Read(
            R"({ "name": "Head", "components": [
                { "type": "engine::Rigidbody", "id": "body" }, { "type": "engine::BoxCollider", "id": "box" },
                { "type": "Game::DestructibleVoxelProxyBlockHead", "_rigidbody": { "ref": "#body" },
                  "_collider": { "ref": "#box" } } ] })",
            "Head.json", nullptr));
    }

    Game::CharacterSkinData Skin(const engine::Color& color) const
    {
        // The head pointer shares ownership of the whole template while pointing at one component
        // inside it, so a skin keeps its template alive for as long as it holds the head.
        return Game::CharacterSkinData(
            std::shared_ptr<Game::DestructibleVoxelProxyBlockHead>(
                head_, head_->Root().GetComponent<Game::DestructibleVoxelProxyBlockHead>()),
            material, Game::DestructibleVoxelColoringData(color, color, color, color, nullptr, true, color),
            Game::DestructibleVoxelProxyBlockHead::FacialMode::None);
    }

    std::shared_ptr<engine::Template> head_;
};

TEST_F(CharacterSkinTest, SkinReplacesTheHeadOnItsBoneAndColoursTheBody)
{
    TestCharacter* fighter = AddFighter("Dressed", CharacterSideType::Player, {0, 6, 0});
    fighter->SetSkin(Skin(engine::Color(1, 0, 0, 1)));
    Game::DestructibleVoxelProxyBlockHead* first = fighter->HeadVoxelProxyBlock();
    ASSERT_NE(nullptr, first);
    // The bone and the fighter must agree on the head, since the two hold separate references to
    // it.
    EXPECT_EQ(voxelBones["Lower"]->ProxyBlock(), first);
    EXPECT_TRUE(SameRotation(engine::Quaternion::Euler(-90, 0, 90), first->GetTransform()->LocalRotation()));
    EXPECT_TRUE(body->IsInitializedView());

    fighter->SetSkin(Skin(engine::Color(0, 0, 1, 1)));
    // Lets end-of-frame work run before the checks. After this, the old head's pointer is compared
    // but never dereferenced.
    engine::Lifecycle::EndOfFrame();
    EXPECT_NE(nullptr, fighter->HeadVoxelProxyBlock());
    EXPECT_NE(first, fighter->HeadVoxelProxyBlock());
    EXPECT_EQ(voxelBones["Lower"]->ProxyBlock(), fighter->HeadVoxelProxyBlock());
}

TEST_F(CharacterSkinTest, ASkinWithoutAHeadDropsTheOldHeadAndTheFighterGoesOnHeadless)
{
    TestCharacter* fighter = AddFighter("Bare", CharacterSideType::Player, {0, 6, 0});
    fighter->SetSkin(Skin(engine::Color(1, 0, 0, 1)));
    ASSERT_NE(nullptr, fighter->HeadVoxelProxyBlock());
    Game::CharacterSkinData headless = Skin(engine::Color(0, 1, 0, 1));
    // Clears the head alone and keeps the colours, so the skin is still applied, just without a
    // replacement for the old head.
    headless.HeadPrefab = nullptr;
    fighter->SetSkin(headless);
    engine::Lifecycle::EndOfFrame();
    EXPECT_EQ(nullptr, fighter->HeadVoxelProxyBlock());
    EXPECT_EQ(nullptr, voxelBones["Lower"]->ProxyBlock());
    // A few frames give the fighter time to react to the missing head, showing that losing it
    // through a skin does not count as a death.
    RunFrames(5);
    EXPECT_FALSE(fighter->IsDead());
}

TEST_F(CharacterSkinTest, WithItsHeadBoneDestroyedASkinChangesOnlyTheColours)
{
    TestCharacter* fighter = AddFighter("Beheaded", CharacterSideType::Player, {0, 6, 0});
    // The bone has to be destroyed before the skin arrives: SetSkin then finds nowhere to attach a
    // head and leaves it null, but still initializes the body's view.
    voxelBones["Lower"]->DestructAllParts(nullptr);
    ASSERT_TRUE(voxelBones["Lower"]->IsDestructed());
    fighter->SetSkin(Skin(engine::Color(1, 0, 0, 1)));
    EXPECT_EQ(nullptr, fighter->HeadVoxelProxyBlock());
    EXPECT_TRUE(body->IsInitializedView());
}

} // namespace
