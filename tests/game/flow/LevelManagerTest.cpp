/*
 * Checks which level a load puts under the level root, how the level index moves, and what happens
 * when no table can be found. The fixture sets the assets root first and then instantiates the
 * manager's template from it, so each test works on a manager of its own. A test calls Initialize
 * with a table name, then sets, loads or steps the index, and reads the outcome back from the
 * scene.
 */
#include "game/flow/LevelManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowFixture.h"
#include "engine/assets/Resources.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/flow/LevelBase.h"
#include "game/flow/LevelListScriptableObject.h"

using Game::LevelManager;

namespace {

class LevelManagerTest : public testing::Test {
protected:
    ~LevelManagerTest() override { engine::DestroyImmediate(managerObject_); }

    engine::Transform* LevelRoot() const { return managerObject_->GetTransform()->GetChild(0); }

    std::vector<std::string> UnderRoot() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < LevelRoot()->ChildCount(); ++i) {
            names.push_back(LevelRoot()->GetChild(i)->GetGameObject()->Name());
        }
        return names;
    }

    std::string CurrentLevelName() const
    {
        const Game::LevelBase* level = manager_->CurrentLevel();
        return level ? level->GetGameObject()->Name() : "none";
    }

    // The level played at that total index, after which the index moves on as the
    // completed sequence moves it under accumulation.
    std::string PlayAndAdvance(int& totalLevelIndex)
    {
        manager_->LoadLevel(totalLevelIndex);
        const std::string played = CurrentLevelName();
        manager_->NextLevel(totalLevelIndex);
        ++totalLevelIndex;
        return played;
    }

    // Declaration order matters: this root must stand before managerObject_ loads its template,
    // and it goes away only after the destructor body has destroyed the manager.
    TemporaryAssetsRoot root_{FlowTesting::Fixtures()};
    engine::GameObject* managerObject_ =
        engine::Instantiate(*engine::Resources::Load<engine::Template>("Main/LevelManager"));
    LevelManager* manager_ = managerObject_->GetComponent<LevelManager>();
};

} // namespace

TEST_F(LevelManagerTest, LoadingLeavesOnlyTheNewLevelUnderTheRootAtItsOrigin)
{
    // The template arrives with a child already under the root. A Ref can still be asked whether
    // that object lives after the load has destroyed it; a raw pointer could not.
    const engine::Ref<engine::GameObject> leftover = LevelRoot()->GetChild(0)->GetGameObject();
    manager_->Initialize("v103mi2");
    // Index 4 lies past this table's last index, 2, yet the load must still give a level: Dunes,
    // with Harbour one step on.
    manager_->SetLevelIndex(4);
    manager_->LoadLevel(0);
    EXPECT_FALSE(leftover.IsAlive());
    EXPECT_EQ((std::vector<std::string>{"Dunes(Clone)"}), UnderRoot());
    EXPECT_EQ("Dunes(Clone)", CurrentLevelName());
    const engine::Transform* level = LevelRoot()->GetChild(0);
    EXPECT_EQ(engine::Vector3::zero, level->LocalPosition());
    EXPECT_EQ(engine::Vector3::one, level->LocalScale());

    const engine::Ref<Game::LevelBase> previous = manager_->CurrentLevel();
    manager_->NextLevel(0);
    manager_->LoadLevel(0);
    EXPECT_FALSE(previous.IsAlive());
    EXPECT_EQ((std::vector<std::string>{"Harbour(Clone)"}), UnderRoot());
}

TEST_F(LevelManagerTest, NextAndPreviousWrapAroundTheTable)
{
    manager_->Initialize("v103mi2");
    manager_->SetLevelIndex(2);
    EXPECT_TRUE(manager_->IsLastLevelIndex());
    manager_->NextLevel(5);
    EXPECT_EQ(0, manager_->CurrentLevelIndex());
    EXPECT_FALSE(manager_->IsLastLevelIndex());
    manager_->PrevLevel();
    EXPECT_EQ(2, manager_->CurrentLevelIndex());
}

// The totals run from 0 to 4: Intro plays at 0, Meadow, Dunes and Harbour at 1 to 3, and 4 is
// Meadow again, so Intro stays out of the repeating cycle.
TEST_F(LevelManagerTest, UnderAccumulationAFreshRecordPlaysThePreviewLevelFirst)
{
    manager_->Initialize("Preview");
    int total = 0;
    std::vector<std::string> played;
    for (int i = 0; i < 5; ++i) {
        played.push_back(PlayAndAdvance(total));
    }
    EXPECT_EQ((std::vector<std::string>{"Intro(Clone)", "Meadow(Clone)", "Dunes(Clone)", "Harbour(Clone)",
                                        "Meadow(Clone)"}),
              played);
}

TEST_F(LevelManagerTest, TheLiveLevelsTemplateFieldsOutliveAReleaseOfUnusedAssets)
{
    manager_->Initialize("v103mi2");
    manager_->LoadLevel(0);
    const auto* spawner = manager_->CurrentLevel()->GetGameObject()->GetComponentInChildren<FlowTesting::Spawner>();
    ASSERT_NE(nullptr, spawner);
    // The spawner's field refers to the template object itself, hence the plain name "Puff" below
    // without "(Clone)".
    const engine::Ref<engine::GameObject> prefab = spawner->_prefab.get();
    const auto release = engine::Resources::UnloadUnusedAssets();
    // The release is asynchronous and needs pumping. The cap of 10 turns a release that never ends
    // into a failed assertion instead of a hang.
    for (int i = 0; i < 10 && !release->IsDone(); ++i) {
        engine::Resources::PumpAsync();
    }
    ASSERT_TRUE(release->IsDone());
    EXPECT_TRUE(prefab.IsAlive());
    EXPECT_EQ("Puff", prefab->Name());
}

TEST_F(LevelManagerTest, WithoutAnyTableNothingIsLoadedAndNothingBreaks)
{
    engine::test::LogCapture errors;
    TemporaryAssetsRoot empty(FlowTesting::Fixtures() / "Resources/Effects");
    manager_->Initialize("v103mi2");
    ASSERT_NE(nullptr, manager_->LevelList());
    manager_->LoadLevel(0);
    manager_->NextLevel(0);
    manager_->PrevLevel();
    EXPECT_EQ("none", CurrentLevelName());
    // The child that came with the template is gone too, although no level took its place.
    EXPECT_TRUE(UnderRoot().empty());
    EXPECT_EQ(0, manager_->CurrentLevelIndex());
    // With no levels, index 0 does not count as the last one.
    EXPECT_FALSE(manager_->IsLastLevelIndex());
}
