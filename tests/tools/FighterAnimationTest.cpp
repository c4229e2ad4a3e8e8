/*
 * Plays the generated fighter's animations on bare copies of its template and tells poses apart by
 * the rotation of the chest bone. SetUp loads the template, SpawnAnimated makes a copy and hands
 * back its animator, and Chest reads the pose that results. Parameters and Play calls come first,
 * then the static EvaluateAll steps the spawned copies together.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/app/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"
#include "tools/fighter/FighterBody.h"

namespace {

constexpr const char* kAnimated = "Ragdoll/Body/Hips/Animated";

class FighterAnimationTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        ASSERT_TRUE(engine::ProjectSettings::LoadAndApply());
        fighterTemplate_ = engine::Resources::Load<engine::Template>(fighters::kFighterTemplate);
        // A fatal failure in SetUp makes googletest skip the test body, so SpawnAnimated can
        // dereference the template without a check.
        ASSERT_TRUE(fighterTemplate_);
    }

    engine::Animator& SpawnAnimated()
    {
        engine::GameObject* fighter = engine::Instantiate(*fighterTemplate_);
        return *fighter->GetTransform()->Find(kAnimated)->GetGameObject()->GetComponent<engine::Animator>();
    }

    static engine::Quaternion Chest(const engine::Animator& animated)
    {
        return animated.GetTransform()->Find("Hips/Spine/Chest")->LocalRotation();
    }

    std::shared_ptr<engine::Template> fighterTemplate_;
};

} // namespace

TEST_F(FighterAnimationTest, TwoCycleOffsetsGiveTwoIdlePoses)
{
    engine::Animator& first = SpawnAnimated();
    engine::Animator& second = SpawnAnimated();
    engine::Animator& twin = SpawnAnimated();
    first.SetFloat("MovingCycleOffset", 0.0f);
    second.SetFloat("MovingCycleOffset", 0.5f);
    // The twin shares the second copy's offset, which shows that the gap between the first two
    // comes from the offset and not from being separate copies.
    twin.SetFloat("MovingCycleOffset", 0.5f);
    engine::Animator::EvaluateAll(0);
    engine::Animator::EvaluateAll(0.2f);
    EXPECT_TRUE(first.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // Half a cycle apart, the chest rocks the other way.
    EXPECT_GT(engine::Quaternion::Angle(Chest(first), Chest(second)), 2.0f);
    EXPECT_LT(engine::Quaternion::Angle(Chest(second), Chest(twin)), 1e-3f);
}

TEST_F(FighterAnimationTest, DamageRecoilsAndBlendsBackToIdle)
{
    engine::Animator& animated = SpawnAnimated();
    engine::Animator::EvaluateAll(0);
    animated.Play("Damage", 0, 0.0f);
    engine::Animator::EvaluateAll(0);
    engine::Animator::EvaluateAll(0.13f);
    // An angle has no direction, so the next check adds it: tilted 12 degrees, the chest's up axis
    // has a z of sin(12), about 0.21, which clears 0.15.
    EXPECT_NEAR(12, engine::Quaternion::Angle(Chest(animated), engine::Quaternion::identity), 0.5f);
    // The fighter faces -z: a hit throws the chest back, toward +z.
    EXPECT_GT((Chest(animated) * engine::Vector3::up).z, 0.15f);
    // With the 0.13 seconds above, 40 steps of 0.02 give the hit 0.93 seconds to play out and
    // finish its blend.
    for (int i = 0; i < 40; ++i) {
        engine::Animator::EvaluateAll(0.02f);
    }
    EXPECT_TRUE(animated.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(animated.IsInTransition(0));
}
