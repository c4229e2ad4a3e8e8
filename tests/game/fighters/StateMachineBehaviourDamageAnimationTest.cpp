/*
 * Checks that the damage state's behaviour raises its event once, when the animator leaves that
 * state. Clips and a controller are read from JSON into a fake resolver, an Animator plays them,
 * and time is advanced by hand.
 */
#include "game/fighters/StateMachineBehaviourDamageAnimation.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FakeAssetResolver.h"
#include "engine/core/SceneTest.h"

namespace {

class StateMachineBehaviourDamageAnimationTest : public scene_test::SceneTest {
protected:
    void Load(const std::string& path, const std::string& json)
    {
        // The resolver is passed to the reader as well, so that assets named in the JSON can be
        // found in it. Clips must therefore be loaded before the controller that uses them.
        assets_.Add(path, std::shared_ptr<engine::Object>(engine::DataAsset::Read(json, path + ".json", &assets_)));
    }

    engine::test::FakeAssetResolver assets_;
};

TEST_F(StateMachineBehaviourDamageAnimationTest, RaisesEndedOnceWhenTheDamageStateIsLeft)
{
    Load("Clips/Damage", R"({"type": "engine::AnimationClip", "length": 0.5, "loop": false, "curves": []})");
    Load("Clips/Idle", R"({"type": "engine::AnimationClip", "length": 1, "loop": true, "curves": []})");
    Load("Controllers/Fighter", R"({"type": "engine::AnimatorController", "layers": [{"states": [
        {"name": "Damage", "clip": {"asset": "Clips/Damage"},
         "behaviours": ["Game::StateMachineBehaviourDamageAnimation"],
         "transitions": [{"destination": "Idle", "hasExitTime": true, "exitTime": 1}]},
        {"name": "Idle", "clip": {"asset": "Clips/Idle"}}]}]})");
    auto* animator = engine::GameObject::Create("Fighter")->AddComponent<engine::Animator>();
    animator->SetController(
        dynamic_cast<engine::AnimatorController*>(assets_.Load("Controllers/Fighter", typeid(void)).get()));
    auto* hook = animator->GetBehaviour<Game::StateMachineBehaviourDamageAnimation>();
    ASSERT_NE(nullptr, hook);
    int ended = 0;
    hook->OnEndedAnimation.Subscribe([&ended] { ++ended; });
    // 0.3 seconds is still inside the 0.5 second clip, so nothing may have been raised yet.
    engine::Animator::EvaluateAll(0.3f);
    EXPECT_EQ(0, ended);
    // The first of these steps reaches 0.6 seconds and passes the exit at the clip's end. The
    // other three run on to 1.5 seconds in Idle and show that the event is not raised again.
    for (int frame = 0; frame < 4; ++frame) {
        engine::Animator::EvaluateAll(0.3f);
    }
    EXPECT_EQ(1, ended);
}

} // namespace
