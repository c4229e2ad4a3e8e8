/*
 * Checks how AI fighters turn an attack into a list of screen positions, and how the tables choose
 * which attack to use. Curved and straight lines aim at a random point between the target's spine
 * and head, go past it and add slight noise. A recorded line replays stored offsets from the
 * enemy's screen position. The aimed tests share the global random generator with the code under
 * test, so they seed it to know the aim point in advance. The table tests need no scene and
 * compare behaviours by address.
 */
#include "game/fighters/AIAttackBehaviourBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/fighters/AIAttackBehaviourCurveLine.h"
#include "game/fighters/AIAttackBehaviourRecordedInputPosition.h"
#include "game/fighters/AIAttackBehaviourStraightLine.h"
#include "game/fighters/AIControllerBehaviourScriptableObject.h"
#include "game/fighters/AIControllerWeaponBehaviourScriptableObject.h"
#include "game/fighters/EngineLogCapture.h"
#include "game/fighters/FighterRig.h"
#include "game/fighters/RecordedInputPositionScriptableObject.h"
#include "game/fighters/ScreenSizeScope.h"

using engine::Vector2;
using engine::Vector3;
using Game::AIAttackBehaviourBase;
using Game::CharacterSideType;
using fighter_test::FighterRigTest;

namespace {

// Largest shift per axis, in screen fractions, that the tests allow for the random noise on aimed
// lines. The extra 1e-5 added in the checks covers float rounding.
constexpr float kNoise = 0.005f;

// An enemy and its target a few units to the right, seen by a perspective camera on a tall
// screen.
class AIAttackBehaviourTest : public FighterRigTest {
protected:
    // The screen size is set before any position is projected, since screen positions depend on
    // it. The target stands on the positive x side, which the recorded-line test relies on.
    void SetUp() override
    {
        FighterRigTest::SetUp();
        screen_.Set(1080, 1920);
        engine::GameObject* object = engine::GameObject::Create("Camera");
        object->GetTransform()->SetPosition({2, 3, -25});
        camera = object->AddComponent<engine::Camera>();
        enemy = AddFighter("Enemy", CharacterSideType::Enemy, {0, 0, 0});
        target = AddFighter("Target", CharacterSideType::Player, {6, 0, 0});
    }

    // Projects with no offset and no noise, which gives the exact value the noisy points are
    // compared with.
    Vector2 Screen(const Vector3& world) const { return AIAttackBehaviourBase::GetInputPositionFromWp(*camera, world); }

    // The aim point the next line draws after seeding with `seed`: its first draw.
    Vector3 AimAfterSeed(std::uint64_t seed) const
    {
        engine::Random::InitState(seed);
        const float t = engine::Clamp01(engine::Random::Range(0.25f, 0.75f));
        // Seeding again rewinds the generator, so the line's own first draw repeats the t found
        // above. Nothing else may draw a random number between this call and GetMovePositions, or
        // the aim points would differ.
        engine::Random::InitState(seed);
        const Vector3 spine = target->SpinePosition();
        return spine + (target->HeadPosition() - spine) * t;
    }

    // Compares each axis by itself, because the noise limit applies per axis.
    static void ExpectNear(const Vector2& expected, const Vector2& actual, float tolerance)
    {
        EXPECT_NEAR(expected.x, actual.x, tolerance);
        EXPECT_NEAR(expected.y, actual.y, tolerance);
    }

    engine::Camera* camera = nullptr;
    fighter_test::TestCharacter* enemy = nullptr;
    fighter_test::TestCharacter* target = nullptr;

private:
    fighter_test::ScreenSizeScope screen_;
};

// On a 1080 by 1920 screen, pixel (540, 960) becomes (0.5, 0.5). The optional offset is added
// after the division, so it is in screen fractions and not in pixels.
TEST_F(AIAttackBehaviourTest, ScreenPositionIsThePixelOverTheScreenSize)
{
    const Vector3 world{3, 1, 0};
    const Vector3 pixel = camera->WorldToScreenPoint(world);
    ExpectNear({pixel.x / 1080.0f, pixel.y / 1920.0f}, Screen(world), 1e-6f);
    ExpectNear(Screen(world) + Vector2(0.1f, -0.2f),
               AIAttackBehaviourBase::GetInputPositionFromWp(*camera, world, {0.1f, -0.2f}), 1e-6f);
}

TEST_F(AIAttackBehaviourTest, CurveRunsFromTheOriginToTheAimPointThenFiveUnitsPastIt)
{
    const Game::AIAttackBehaviourCurveLine curve;
    const Vector3 aim = AimAfterSeed(11);
    const std::vector<Vector2> points = curve.GetMovePositions(*camera, *enemy, target);

    // The first 48 points form the curve and end on the aim point at index 47. The other 50
    // continue straight on in steps of 0.1 world units, five units in all.
    ASSERT_EQ(48u + 50u, points.size());
    const Vector3 origin = enemy->MoveOriginPosition();
    const Vector3 u = (aim - origin).Normalized();
    ExpectNear(Screen(origin), points.front(), kNoise + 1e-5f);
    ExpectNear(Screen(aim), points[47], kNoise + 1e-5f);
    ExpectNear(Screen(aim + u * 0.1f), points[48], kNoise + 1e-5f);
    ExpectNear(Screen(aim + u * 5.0f), points.back(), kNoise + 1e-5f);
    // The curve bulges up the screen between its ends.
    const Vector2 middle = points[24];
    // The margin is twice kNoise, more than the noise could add to this one point.
    EXPECT_GT(middle.y, (Screen(origin).y + Screen(aim).y) * 0.5f + 0.01f);
}

// Spacing n points evenly from start to end divides by n - 1, which is zero for a single point.
// The result must be the origin and the usual 50 extension points.
TEST_F(AIAttackBehaviourTest, CurveOfOnePointIsItsStartFollowedByTheExtension)
{
    Game::AIAttackBehaviourCurveLine curve;
    engine::FieldList(curve).Get<std::int32_t>("_pointsNum") = 1;
    engine::Random::InitState(5);
    const std::vector<Vector2> points = curve.GetMovePositions(*camera, *enemy, target);
    ASSERT_EQ(1u + 50u, points.size());
    ExpectNear(Screen(enemy->MoveOriginPosition()), points.front(), kNoise + 1e-5f);
}

TEST_F(AIAttackBehaviourTest, StraightLineTakesTenEqualStepsPastTheAimPointWithoutTheOrigin)
{
    const Game::AIAttackBehaviourStraightLine line;
    const Vector3 aim = AimAfterSeed(23);
    const std::vector<Vector2> points = line.GetMovePositions(*camera, *enemy, target);

    ASSERT_EQ(10u, points.size());
    const Vector3 origin = enemy->MoveOriginPosition();
    const Vector3 d = aim - origin;
    // The steps are equal in world space and cover the distance to the aim point plus five units.
    // For a distance of 6 a step would be 1.1. The first point is already one step out, so the
    // origin is not in the list.
    const Vector3 step = d.Normalized() * ((d.Magnitude() + 5.0f) / 10.0f);
    ExpectNear(Screen(origin + step), points.front(), kNoise + 1e-5f);
    ExpectNear(Screen(aim + d.Normalized() * 5.0f), points.back(), kNoise + 1e-5f);

    Game::AIAttackBehaviourStraightLine none;
    // No steps means an empty list, although the target is valid.
    engine::FieldList(none).Get<std::int32_t>("_stepNum") = 0;
    EXPECT_TRUE(none.GetMovePositions(*camera, *enemy, target).empty());
}

// A missing target is a normal case for the aimed lines: they return an empty list and do not
// dereference it. The recorded line differs and still plays without one.
TEST_F(AIAttackBehaviourTest, AimedLinesWithoutATargetDrawNothing)
{
    EXPECT_TRUE(Game::AIAttackBehaviourCurveLine().GetMovePositions(*camera, *enemy, nullptr).empty());
    EXPECT_TRUE(Game::AIAttackBehaviourStraightLine().GetMovePositions(*camera, *enemy, nullptr).empty());
}

TEST_F(AIAttackBehaviourTest, RecordedLineIsMirroredUnlessTheTargetStandsToTheRight)
{
    auto recording = std::make_shared<Game::RecordedInputPositionScriptableObject>();
    // Stored positions are offsets from the start of the move. The mirrored copy flips the sign of
    // x and leaves y, so 0.2 becomes -0.2.
    recording->SetNormalizedInputPositions({{0, 0, 0}, {0.1f, 0.05f, 0}, {0.2f, -0.05f, 0}});
    EXPECT_FLOAT_EQ(-0.2f, recording->MirroredNormalizedInputPositions()[2].x);
    Game::AIAttackBehaviourRecordedInputPosition replay;
    engine::FieldList(replay)
        .Get<std::vector<std::shared_ptr<Game::RecordedInputPositionScriptableObject>>>(
            "_recordedInputPositionScriptableObjects")
        .push_back(recording);
    const Vector2 start = Screen(enemy->MoveOriginPosition());

    fighter_test::TestCharacter* level = AddFighter("Level", CharacterSideType::Player, {0, 0, 0});
    fighter_test::TestCharacter* left = AddFighter("Left", CharacterSideType::Player, {-6, 0, 0});
    struct Case {
        const Game::CharacterBase* target;
        float side;
    };
    // The unmirrored line is used just when the target is strictly to the right. An equal x, a
    // target on the left and no target at all take the mirrored one.
    for (const Case& c : {Case{target, 1.0f}, Case{level, -1.0f}, Case{left, -1.0f}, Case{nullptr, -1.0f}}) {
        const std::vector<Vector2> points = replay.GetMovePositions(*camera, *enemy, c.target);
        ASSERT_EQ(3u, points.size());
        // The tolerance is far below kNoise, so a replayed line must carry no noise.
        ExpectNear(start + Vector2(c.side * 0.2f, -0.05f), points[2], 1e-6f);
    }

    fighter_test::EngineLogCapture log;
    // With no recordings to choose from, the result is empty and one error is logged.
    EXPECT_TRUE(Game::AIAttackBehaviourRecordedInputPosition().GetMovePositions(*camera, *enemy, target).empty());
    EXPECT_EQ(1, log.Count(engine::LogType::Error, "no recorded line"));
}

class AIControllerBehaviourTest : public ::testing::Test {
protected:
    // Returns a new object on each call, so that two entries of the same kind can be told apart by
    // pointer.
    static std::shared_ptr<AIAttackBehaviourBase> Behaviour()
    {
        return std::make_shared<Game::AIAttackBehaviourStraightLine>();
    }
    // Hands out a reference to the asset's own list, so a test can fill it in place. It is valid
    // as long as the asset is.
    static std::vector<Game::AIAttackBehaviourPicker>& Pickers(Game::AIControllerWeaponBehaviourScriptableObject& w)
    {
        return engine::FieldList(w).Get<std::vector<Game::AIAttackBehaviourPicker>>("_attackBehaviourPickers");
    }
};

// The first entry whose running sum reaches the dice is picked, with equality included: for two
// halves, 0.5 gives the first and 0.7 the second. The weights 0.2 and 0.2 sum to 0.4, so a dice of
// 0.9 runs past the end and falls to the last entry.
TEST_F(AIControllerBehaviourTest, PickWalksTheRunningSumAndGivesTheRemainderToTheLast)
{
    const auto first = Behaviour();
    const auto second = Behaviour();
    Game::AIControllerWeaponBehaviourScriptableObject halves;
    Pickers(halves) = {{0.5f, first}, {0.5f, second}};
    Game::AIControllerWeaponBehaviourScriptableObject fifths;
    Pickers(fifths) = {{0.2f, first}, {0.2f, second}};
    struct Case {
        const Game::AIControllerWeaponBehaviourScriptableObject* table;
        float dice;
        const AIAttackBehaviourBase* expected;
    };
    for (const Case& c : {Case{&halves, 0.0f, first.get()}, Case{&halves, 0.5f, first.get()},
                          Case{&halves, 0.7f, second.get()}, Case{&halves, 1.0f, second.get()},
                          Case{&fifths, 0.9f, second.get()}, Case{&fifths, 0.3f, second.get()}}) {
        EXPECT_EQ(c.expected, c.table->PickBehaviour(c.dice)) << c.dice;
    }
    // Without an argument the table rolls its own dice. Repeated picks check that no roll comes
    // back empty.
    for (int i = 0; i < 20; ++i) {
        EXPECT_NE(nullptr, halves.PickBehaviour());
    }
}

// An empty table and a chosen entry without a behaviour end the same way: a null result and one
// error each, hence the count of two.
TEST_F(AIControllerBehaviourTest, PickWithoutABehaviourLogsAnErrorAndGivesNone)
{
    fighter_test::EngineLogCapture log;
    Game::AIControllerWeaponBehaviourScriptableObject empty;
    EXPECT_EQ(nullptr, empty.PickBehaviour(0.5f));
    Game::AIControllerWeaponBehaviourScriptableObject unset;
    Pickers(unset) = {{1.0f, nullptr}};
    EXPECT_EQ(nullptr, unset.PickBehaviour(0.5f));
    EXPECT_EQ(2, log.Count(engine::LogType::Error, "no attack behaviour picked"));
}

TEST_F(AIControllerBehaviourTest, WeaponLookupFallsBackToTheDefault)
{
    auto fallback = std::make_shared<Game::AIControllerWeaponBehaviourScriptableObject>();
    auto shield = std::make_shared<Game::AIControllerWeaponBehaviourScriptableObject>();
    Game::AIControllerBehaviourScriptableObject table;
    engine::FieldList(table).Get<std::shared_ptr<Game::AIControllerWeaponBehaviourScriptableObject>>(
        "_defaultWeaponBehaviour") = fallback;
    auto& pairs = engine::FieldList(table).Get<std::vector<Game::AIControllerWeaponBehaviourPair>>(
        "_weaponBehaviourPairs");
    // The list gets its final size before the rows are filled through references to its elements.
    pairs.resize(3);
    // The second Shield row points at the fallback, so getting the shield table back proves that
    // the first match wins. The Hollow row matches by id but has no table, and the default is used
    // for it too.
    const std::pair<const char*, std::shared_ptr<Game::AIControllerWeaponBehaviourScriptableObject>> rows[] = {
        {"Shield", shield}, {"Hollow", nullptr}, {"Shield", fallback}};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        engine::FieldList(pairs[i]).Get<std::string>("_weaponId") = rows[i].first;
        engine::FieldList(pairs[i]).Get<std::shared_ptr<Game::AIControllerWeaponBehaviourScriptableObject>>(
            "_aiControllerWeaponBehaviour") = rows[i].second;
    }
    EXPECT_EQ(shield.get(), table.GetWeaponBehaviour("Shield"));
    EXPECT_EQ(fallback.get(), table.GetWeaponBehaviour(""));
    EXPECT_EQ(fallback.get(), table.GetWeaponBehaviour("Sword"));
    EXPECT_EQ(fallback.get(), table.GetWeaponBehaviour("Hollow"));
    // With neither pairs nor a default the lookup gives null, so callers have to allow for that.
    EXPECT_EQ(nullptr, Game::AIControllerBehaviourScriptableObject().GetWeaponBehaviour("Shield"));
}

} // namespace
