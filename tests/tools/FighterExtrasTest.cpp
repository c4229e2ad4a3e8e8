/*
 * Creates fighters through the duel fixture and checks the parts wired into them: IK targets, line
 * movers and the optional move sound controller. The tables in fighters:: pair a field name with a
 * child path, so one helper compares what the field refers to with what lies at that path. Changes
 * to characterArgs have to come before AddFighter, which creates the fighter.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/behaviours/LineMover.h"
#include "game/fighters/CharacterMoveSoundController.h"
#include "game/fighters/DuelFixture.h"
#include "game/fighters/IKTargetController.h"
#include "tools/fighter/FighterExtras.h"

namespace {

using Game::CharacterSideType;
using fighter_test::TestCharacter;

class FighterExtrasTest : public fighter_test::DuelFixture {
protected:
    // T is the component type the field refers to, and extras is a table of field and path pairs.
    // A failed ASSERT leaves only this helper, so the calling test goes on with its next check.
    template <class T>
    void ExpectOwnExtras(TestCharacter& fighter, const auto& extras)
    {
        for (const fighters::FighterExtra& extra : extras) {
            const T* wired = Field<engine::Ref<T>>(fighter, extra.field).Get();
            ASSERT_NE(nullptr, wired) << extra.field;
            // The path is looked up under this very fighter, so a reference left pointing into the
            // template or at the other fighter fails.
            EXPECT_EQ(fighter.GetTransform()->Find(extra.path), wired->GetTransform()) << extra.field;
        }
    }
};

TEST_F(FighterExtrasTest, EachFighterIsWiredToTheExtrasOfItsOwnCopy)
{
    // The braced list creates both fighters before the first pass, so a mix-up between the two
    // copies can show for either one.
    for (TestCharacter* fighter : {AddFighter("Player", CharacterSideType::Player, {-6, 0, 0}),
                                   AddFighter("Enemy", CharacterSideType::Enemy, {6, 0, 0})}) {
        ExpectOwnExtras<Game::IKTargetController>(*fighter, fighters::kIKTargets);
        ExpectOwnExtras<Game::LineMover>(*fighter, fighters::kLineMovers);
        EXPECT_EQ(4u, fighter->IKTargetControllers().size());
    }
}

// A line view missing either renderer silently drops every point it is given.
TEST_F(FighterExtrasTest, EveryLineMoverKeepsThePointsDrawnOnIt)
{
    TestCharacter* fighter = AddFighter("Fighter", CharacterSideType::Player, {0, 0, 0});
    for (const fighters::FighterExtra& extra : fighters::kLineMovers) {
        Game::LineMover* mover = Field<engine::Ref<Game::LineMover>>(*fighter, extra.field).Get();
        ASSERT_NE(nullptr, mover) << extra.field;
        // The fighter's creation puts the origin on each line.
        EXPECT_EQ(1, mover->PositionCount()) << extra.field;
        // One call 3 units from the origin has to raise the count from 1 to 4, so the mover adds
        // three positions for it, not one.
        mover->AddPosition({3, 0, 0});
        EXPECT_EQ(4, mover->PositionCount()) << extra.field;
    }
}

TEST_F(FighterExtrasTest, TheGeneratedMoveSoundMakesASilentControllerOnTheFighter)
{
    characterArgs->CharacterMoveSoundEnabled = true;
    const auto sound = engine::Resources::Load<engine::Template>(fighters::kMoveSoundTemplate);
    ASSERT_TRUE(sound);
    // This shared_ptr points at the component but shares ownership of the template, so the
    // template lives as long as the prefab pointer does. The pointer is null if the component is
    // missing, which the next check catches.
    characterArgs->CharacterMoveSoundControllerPrefab = std::shared_ptr<Game::CharacterMoveSoundController>(
        sound, sound->Root().GetComponent<Game::CharacterMoveSoundController>());
    ASSERT_NE(nullptr, characterArgs->CharacterMoveSoundControllerPrefab);
    TestCharacter* fighter = AddFighter("Fighter", CharacterSideType::Enemy, {0, 0, 0});
    // Half a second of running shows that the controller gets by without any sound player.
    RunSeconds(0.5f);
    const auto* controller = fighter->GetComponentInChildren<Game::CharacterMoveSoundController>();
    ASSERT_NE(nullptr, controller);
    EXPECT_EQ(fighter->GetTransform(), controller->GetTransform()->Parent());
    EXPECT_EQ(nullptr, controller->BeginSoundPlayer());
    EXPECT_EQ(nullptr, controller->ContinuousSoundPlayer());
}

} // namespace
