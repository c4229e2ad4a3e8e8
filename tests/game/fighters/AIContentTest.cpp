/*
 * Checks AI settings and a sound template loaded from assets, then the pitch rule of a sound
 * player built in code. The asset tests load by path, stop at once if a pointer needed later is
 * null, and compare stored values with the expected ones. Private fields are reached by name
 * through the field list, so those names and their types are part of what the tests rely on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "engine/assets/Resources.h"
#include "engine/core/FieldList.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/fighters/AIAttackBehaviourCurveLine.h"
#include "game/fighters/AIAttackBehaviourRecordedInputPosition.h"
#include "game/fighters/AIAttackBehaviourStraightLine.h"
#include "game/fighters/AIControllerBehaviourScriptableObject.h"
#include "game/fighters/AIControllerWeaponBehaviourScriptableObject.h"
#include "game/fighters/DrawLineSoundPlayer.h"
#include "game/fighters/RecordedInputPositionScriptableObject.h"

namespace {

using Recordings = std::vector<std::shared_ptr<Game::RecordedInputPositionScriptableObject>>;

TEST(AIContentTest, EnemyAIPicksCurveStraightAndRecordedLinesAndHasAShieldPair)
{
    const auto table = engine::Resources::Load<Game::AIControllerBehaviourScriptableObject>("AI/AIControllerBehaviour");
    ASSERT_NE(nullptr, table);
    const Game::AIControllerWeaponBehaviourScriptableObject* fallback = table->GetWeaponBehaviour("");
    ASSERT_NE(nullptr, fallback);
    // Comparing addresses shows that "Shield" does not resolve to the entry found above.
    EXPECT_NE(fallback, table->GetWeaponBehaviour("Shield"));
    const auto& pickers = fallback->AttackBehaviourPickers();
    // This must stop the test on failure: the loop indexes a table of three rows by this size, and
    // the replay check reads element 2.
    ASSERT_EQ(3u, pickers.size());
    const std::pair<float, const std::type_info*> expected[] = {
        {0.5f, &typeid(Game::AIAttackBehaviourCurveLine)},
        {0.3f, &typeid(Game::AIAttackBehaviourStraightLine)},
        {0.2f, &typeid(Game::AIAttackBehaviourRecordedInputPosition)}};
    for (std::size_t i = 0; i < pickers.size(); ++i) {
        EXPECT_FLOAT_EQ(expected[i].first, pickers[i].PickRate);
        ASSERT_NE(nullptr, pickers[i].Behaviour);
        // Dereferencing inside typeid gives the dynamic type, so a class derived from the expected
        // one would fail too.
        EXPECT_EQ(*expected[i].second, typeid(*pickers[i].Behaviour));
    }

    // The cast itself checks nothing; it relies on the third picker being the recorded kind
    // compared in the loop.
    auto& replay = static_cast<Game::AIAttackBehaviourRecordedInputPosition&>(*pickers[2].Behaviour);
    const Recordings& recordings = engine::FieldList(replay).Get<Recordings>("_recordedInputPositionScriptableObjects");
    ASSERT_GE(recordings.size(), 3u);
    ASSERT_LE(recordings.size(), 5u);
    for (const auto& recording : recordings) {
        ASSERT_NE(nullptr, recording);
        const auto& points = recording->NormalizedInputPositions();
        // Two points are needed for the last one to differ from the first, which is pinned to the
        // origin below.
        ASSERT_GE(points.size(), 2u);
        // Offsets from the first touch, drawn facing right.
        EXPECT_EQ(0.0f, points.front().x);
        EXPECT_EQ(0.0f, points.front().y);
        EXPECT_GT(points.back().x, 0.1f);
        ASSERT_EQ(points.size(), recording->MirroredNormalizedInputPositions().size());
        // Mirroring flips the sign of x: a stroke that ends at 0.4 must end at -0.4 in the
        // mirrored list.
        EXPECT_FLOAT_EQ(-points.back().x, recording->MirroredNormalizedInputPositions().back().x);
    }
}

TEST(AIContentTest, DrawLineSoundTemplateCarriesTheSoundPlayer)
{
    const auto prototype = engine::Resources::Load<engine::Template>("Participants/DrawLineSoundPlayer");
    ASSERT_NE(nullptr, prototype);
    Game::DrawLineSoundPlayer* sound = prototype->Root().GetComponent<Game::DrawLineSoundPlayer>();
    ASSERT_NE(nullptr, sound);
    EXPECT_FLOAT_EQ(0.5f, engine::FieldList(*sound).Get<float>("_minPitch"));
    EXPECT_FLOAT_EQ(1.5f, engine::FieldList(*sound).Get<float>("_maxPitch"));
}

} // namespace

namespace {

TEST(DrawLineSoundPlayerTest, PitchRisesWithTheDrawRateWithinItsRange)
{
    auto* sound = engine::GameObject::Create("DrawLine")->AddComponent<Game::DrawLineSoundPlayer>();
    // A reference to the live field, so each later check reads the value last set by the player.
    float& pitch = engine::FieldList(*sound).Get<float>("_pitch");
    sound->Initialize();
    EXPECT_FLOAT_EQ(0.5f, pitch);
    // Between 0 and 1 the pitch is 0.5 + rate * (1.5 - 0.5), so 0.5 gives 1.0. The rates -1 and 3
    // lie outside that span and must stop at the ends of the range.
    for (const auto& [rate, expected] : {std::pair{-1.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 1.5f}, {3.0f, 1.5f}}) {
        sound->SetPitchByDrawRate(rate);
        EXPECT_FLOAT_EQ(expected, pitch) << rate;
    }
    engine::DestroyImmediate(sound->GetGameObject());
}

} // namespace
