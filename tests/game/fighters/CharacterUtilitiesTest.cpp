/*
 * Checks how fighters are searched: the nearest one by distance, the one favoured by the points of
 * a weapon line, and the owner of a voxel part or ragdoll joint. The fixture places fighters along
 * the x axis, so distances can be read off the coordinates, and ties are settled by the order of
 * the candidate list. FindNearestCharacter looks for opponents, while GetNearestCharacter accepts
 * allies too. Deaths in the middle of a test change later results, so the order of the
 * expectations matters.
 */
#include "game/fighters/CharacterUtilities.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/behaviours/LineMover.h"
#include "game/fighters/FighterRig.h"
#include "game/utilities/LogCapture.h"

using engine::Vector3;
using Game::CharacterBase;
using Game::CharacterSideType;
using Game::CharacterUtilities;
using fighter_test::FighterRigTest;

namespace {

class CharacterUtilitiesTest : public FighterRigTest {
protected:
    // A line of weapon points for own, with nothing left of the one every mover starts with.
    static void DrawWeaponLine(CharacterBase& own, const std::vector<Vector3>& points)
    {
        // Clearing comes first so that points from an earlier line can't take part in the next
        // vote.
        own.ClearLineMovers();
        for (const Vector3& point : points) {
            // Inserting at the current count appends, which keeps the points in the order given;
            // the stride of the vote depends on that order.
            own.InsertPositionToWeaponMover(own.WeaponLineMover()->PositionCount(), point);
        }
    }
};

TEST_F(CharacterUtilitiesTest, NearestOpponentIsAliveAndOfAnotherSideAndTheEarlierOnATie)
{
    CharacterBase* own = AddFighter("Own", CharacterSideType::Player, {0, 0, 0});
    CharacterBase* ally = AddFighter("Ally", CharacterSideType::Player, {1, 0, 0});
    CharacterBase* far = AddFighter("Far", CharacterSideType::Enemy, {-6, 0, 0});
    CharacterBase* left = AddFighter("Left", CharacterSideType::Enemy, {-3, 0, 0});
    CharacterBase* right = AddFighter("Right", CharacterSideType::Enemy, {3, 0, 0});
    // Left and right are both 3 away, so whichever is listed first wins; the next call swaps them
    // and the result swaps too. The ally at distance 1 is ignored for being on the same side.
    EXPECT_EQ(left, CharacterUtilities::FindNearestCharacter(own, {own, ally, far, left, right}));
    EXPECT_EQ(right, CharacterUtilities::FindNearestCharacter(own, {own, ally, far, right, left}));
    EXPECT_EQ(nullptr, CharacterUtilities::FindNearestCharacter(own, {own, ally}));
    // Sides don't count here: the ally at 1 beats the enemy at 6. The fighter itself is skipped
    // although its own distance is 0.
    EXPECT_EQ(ally, CharacterUtilities::GetNearestCharacter(own, {own, far, ally}));

    left->Kill(Game::DeadCauserType::FallingToDeath);
    EXPECT_EQ(right, CharacterUtilities::FindNearestCharacter(own, {own, left, right}));
    EXPECT_EQ(right, CharacterUtilities::GetNearestCharacter(own, {left, own, right}));
    EXPECT_NEAR(3.0f, CharacterUtilities::GetNearestCharacterDistance(own, {left, own, right}), 1e-3f);
    own->Kill(Game::DeadCauserType::FallingToDeath);
    // Once the searching fighter is dead, the first candidate is returned even though it isn't the
    // closest: far at 6 comes before right at 3.
    EXPECT_EQ(far, CharacterUtilities::GetNearestCharacter(own, {far, right}));
    EXPECT_EQ(nullptr, CharacterUtilities::GetNearestCharacter(own, {}));
    // An empty list gives infinity, so a comparison of the form "distance below range" stays false
    // when there is nobody to find.
    EXPECT_EQ(std::numeric_limits<float>::infinity(), CharacterUtilities::GetNearestCharacterDistance(own, {}));
}

TEST_F(CharacterUtilitiesTest, WeaponLinePointsVoteForTheNearestOtherFighter)
{
    CharacterBase* own = AddFighter("Own", CharacterSideType::Player, {0, 0, 0});
    CharacterBase* left = AddFighter("Left", CharacterSideType::Enemy, {-10, 0, 0});
    CharacterBase* right = AddFighter("Right", CharacterSideType::Enemy, {10, 0, 0});
    const Vector3 l{-9, 0, 0};
    const Vector3 r{9, 0, 0};
    struct Case {
        std::vector<Vector3> points;
        int skipCount;
        CharacterBase* winner;
    };
    // With a skip count s the stride is s + 1, so 0 lets each point vote. Two votes each, or no
    // votes at all, go to right, which comes later in the candidate list; this is the reverse of
    // the tie rule for plain distance.
    const std::vector<Case> cases{
        {{l, l, r, r, r}, 0, right},
        {{l, l, l, r, r}, 0, left},
        {{l, l, r, r}, 0, right},
        {{}, 0, right},
        // Every second point votes: l, l, r.
        {{l, r, l, r, r, r}, 1, left},
        // n = 12 / 6 = 2: points 0 and 6.
        {{r, l, l, l, l, l, r, l, l, l, l, l}, 5, right},
        // Below -1 the stride runs backwards: only the first point stays on the line.
        {{r, l, l, l}, -2, right},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        DrawWeaponLine(*own, cases[i].points);
        EXPECT_EQ(cases[i].winner,
                  CharacterUtilities::GetNearestCharacterOnLine(own, {left, own, right}, cases[i].skipCount))
            << "case " << i;
    }

    left->Kill(Game::DeadCauserType::FallingToDeath);
    // The points lie next to the dead fighter, yet their votes go to the living one: the dead
    // don't compete while somebody else is alive.
    DrawWeaponLine(*own, {l, l, l});
    EXPECT_EQ(right, CharacterUtilities::GetNearestCharacterOnLine(own, {left, own, right}, 0));
    right->Kill(Game::DeadCauserType::FallingToDeath);
    EXPECT_EQ(left, CharacterUtilities::GetNearestCharacterOnLine(own, {left, own, right}, 0))
        << "all dead: the first candidate takes every vote";
}

TEST_F(CharacterUtilitiesTest, VoteOverNoneOrOneFighter)
{
    CharacterBase* own = AddFighter("Own", CharacterSideType::Player, {0, 0, 0});
    // A list holding just the asking fighter returns that fighter, unlike the empty list below,
    // which returns null and logs one error.
    EXPECT_EQ(own, CharacterUtilities::GetNearestCharacterOnLine(own, {own}, 5));
    LogCapture log;
    EXPECT_EQ(nullptr, CharacterUtilities::GetNearestCharacterOnLine(own, {}, 5));
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ((LogCapture::Message{engine::LogType::Error,
                                   "[CharacterBase.GetNearestCharacterOnLine] characters is empty"}),
              log.messages[0]);
}

TEST_F(CharacterUtilitiesTest, PartsAndJointsLeadBackToTheirFighter)
{
    CharacterBase* fighter = AddFighter("Owner", CharacterSideType::Enemy, {0, 6, 0});
    // A fighter template holds its voxel body two levels below the fighter's object.
    engine::GameObject* model = engine::GameObject::Create("Model", fighter->GetTransform());
    // Builds the chain from ragdoll to model to fighter that the lookup climbs. With the ragdoll
    // directly under the fighter, the climb would be one level too long.
    ragdoll->GetTransform()->SetParent(model->GetTransform());
    EXPECT_EQ(fighter, CharacterUtilities::GetCharacterBaseByVoxelParts(parts.front()));
    CharacterBase* found = nullptr;
    EXPECT_TRUE(CharacterUtilities::TryGetCharacterBaseByActiveRagdollJoint(Joint("Upper"), found));
    EXPECT_EQ(fighter, found);

    // Cutting the model loose leaves the ragdoll's own parent in place, so just the second step of
    // the climb fails.
    model->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(nullptr, CharacterUtilities::GetCharacterBaseByVoxelParts(parts.front()))
        << "one level up is the model, not the fighter";
    EXPECT_FALSE(CharacterUtilities::TryGetCharacterBaseByActiveRagdollJoint(Joint("Upper"), found));
    // The earlier success left the fighter in found, so null here shows that a failed lookup
    // overwrites the output and doesn't leave a stale result.
    EXPECT_EQ(nullptr, found);
    EXPECT_FALSE(CharacterUtilities::TryGetCharacterBaseByActiveRagdollJoint(nullptr, found));
}

} // namespace
