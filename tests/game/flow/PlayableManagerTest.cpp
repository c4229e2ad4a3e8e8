/*
 * Checks when a PlayableManager reports that the demo is over, and when its two overlays are
 * shown. Each test builds a small scene from inline JSON, with the manager beside its overlays,
 * and connects it to a level manager loaded from the fixture assets. The tests then move the
 * inputs of that decision, which are finished levels, the level index and the shown overlay, and
 * read NeedsSneakPeekLevel back.
 */
#include "game/flow/PlayableManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FlowFixture.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/platform/TemporaryDirectory.h"
#include "game/flow/LevelManager.h"

using Game::LevelManager;
using Game::PlayableManager;

namespace {

// The manager beside its two overlays, and a level manager over the two-level table.
class PlayableManagerTest : public testing::Test {
protected:
    ~PlayableManagerTest() override
    {
        engine::DestroyImmediate(scene_);
        engine::DestroyImmediate(levels_->GetGameObject());
    }

    // Writes both switches into the template text as JSON booleans, so the component already has
    // them when it is created, before Initialize runs. The result replaces scene_ without
    // destroying the old one, so a test that calls this twice must destroy the first scene itself.
    PlayableManager* Make(bool mode, bool sneakPeek)
    {
        const std::string text = R"({ "name": "Playable", "children": [
            { "name": "Manager", "components": [ { "type": "Game::PlayableManager",
                "_installAppCanvasRect": { "ref": "Install#PlayableUtilities::InstallAppCanvasRect" },
                "_blockInputCanvasRect": { "ref": "Blocker" },
                "_playableBehaviourEnabled": )" + std::string(mode ? "true" : "false") + R"(,
                "_sneakPeekNextLevelEnabled": )" + std::string(sneakPeek ? "true" : "false") + R"( } ] },
            { "name": "Install", "components": [ { "type": "PlayableUtilities::InstallAppCanvasRect" } ] },
            { "name": "Blocker" } ] })";
        const auto prototype = engine::Template::Read(text, "Playable", nullptr);
        scene_ = engine::Instantiate(*prototype);
        auto* manager = scene_->GetComponentInChildren<PlayableManager>(true);
        manager->Initialize(levels_);
        return manager;
    }

    // Walks the direct children without looking at their active state, so a hidden overlay is
    // found too. Gives null when no child has the name.
    engine::GameObject* Child(const std::string& name) const
    {
        for (int i = 0; i < scene_->GetTransform()->ChildCount(); ++i) {
            engine::GameObject* child = scene_->GetTransform()->GetChild(i)->GetGameObject();
            if (child->Name() == name) {
                return child;
            }
        }
        return nullptr;
    }

    static void Finish(PlayableManager& manager, int levels)
    {
        for (int i = 0; i < levels; ++i) {
            manager.FinishedLevel();
        }
    }

    // Must stay above levels_: members are initialised in declaration order, and the initialiser
    // of levels_ already loads a template from this assets root.
    TemporaryAssetsRoot root_{FlowTesting::Fixtures()};
    LevelManager* levels_ = [] {
        auto* manager = engine::Instantiate(*engine::Resources::Load<engine::Template>("Main/LevelManager"))
                            ->GetComponent<LevelManager>();
        manager->Initialize("Tuned");
        return manager;
    }();
    engine::GameObject* scene_ = nullptr;
};

} // namespace

TEST_F(PlayableManagerTest, TheThirdFinishedLevelEndsTheDemo)
{
    PlayableManager* manager = Make(true, true);
    // With the level index still at 0, finished levels alone decide: two leave the demo running,
    // the third ends it.
    Finish(*manager, 2);
    EXPECT_FALSE(manager->NeedsSneakPeekLevel());
    Finish(*manager, 1);
    EXPECT_TRUE(manager->NeedsSneakPeekLevel());
}

TEST_F(PlayableManagerTest, TheLastLevelOfTheTableEndsTheDemoAndTheOverlayKeepsItEnded)
{
    PlayableManager* manager = Make(true, true);
    EXPECT_FALSE(manager->NeedsSneakPeekLevel());
    // Index 1 is the last of the two-level table, so the demo ends here although no finished level
    // has been counted.
    levels_->SetLevelIndex(1);
    ASSERT_TRUE(manager->NeedsSneakPeekLevel());
    manager->ShowInstallAppCanvas();
    // Moving on from index 1 wraps round to 0, where the first check of this test was false. The
    // answer stays true because the overlay has been shown.
    levels_->NextLevel(1);
    EXPECT_EQ(0, levels_->CurrentLevelIndex());
    EXPECT_TRUE(manager->NeedsSneakPeekLevel());
}

TEST_F(PlayableManagerTest, WithTheSwitchOrTheModeOffTheDemoNeverEnds)
{
    // One of the two switches is off in each pass. Index 1 and five finished levels would each end
    // the demo if both were on.
    for (const auto& [mode, sneakPeek] : {std::pair{true, false}, std::pair{false, true}}) {
        SCOPED_TRACE(mode);
        PlayableManager* manager = Make(mode, sneakPeek);
        levels_->SetLevelIndex(1);
        Finish(*manager, 5);
        EXPECT_FALSE(manager->NeedsSneakPeekLevel());
        engine::DestroyImmediate(scene_);
    }
    // The loop has already destroyed the last scene, so the pointer is cleared to keep the
    // destructor from destroying it again.
    scene_ = nullptr;
}

TEST_F(PlayableManagerTest, InitializingHidesBothOverlaysWhichShowingBringsBack)
{
    PlayableManager* manager = Make(true, true);
    EXPECT_TRUE(manager->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Child("Install")->ActiveSelf());
    EXPECT_FALSE(Child("Blocker")->ActiveSelf());
    manager->ShowInstallAppCanvas();
    EXPECT_TRUE(Child("Install")->ActiveSelf());
    EXPECT_TRUE(Child("Blocker")->ActiveSelf());
}

TEST_F(PlayableManagerTest, ThePlayableEditionSwitchesTheModeOnAtCreation)
{
    TemporaryDirectory data;
    engine::AppOptions options;
    options.edition = engine::Edition::Headless;
    options.playable = true;
    options.dataDir = data.Path();
    const engine::Application application(options);
    // The template says false, so the mode can only have come from the playable option. The
    // application therefore has to exist before the manager is created.
    PlayableManager* manager = Make(false, true);
    EXPECT_TRUE(manager->PlayableBehaviourEnabled());
    EXPECT_TRUE(manager->GetGameObject()->ActiveSelf());
}
