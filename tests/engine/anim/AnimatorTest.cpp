/*
 * Exercises animators end to end by stepping them through the static EvaluateAll with chosen
 * deltas and reading back transforms, state info and journals. Clips and controllers are JSON
 * texts put into a fake asset resolver, the clips ahead of the controller that names them, and
 * MakeAnimator then attaches the controller to a new object. The first evaluation of a newly
 * started state shows its start time and adds no delta, so many tests spend one call on it before
 * counting seconds. Small listener, journal and inverse kinematics components record or steer what
 * happens during those calls.
 */
#include "engine/anim/Animator.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimatorIKReceiver.h"
#include "engine/core/Destroy.h"
#include "engine/core/FakeAssetResolver.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneTest.h"

namespace AnimatorTesting {

// Journals the callbacks of the state it is attached to.
class StateJournal : public engine::StateMachineBehaviour {
public:
    // Entries stay in call order, so comparing the whole vector checks both the order and the
    // number of callbacks.
    std::vector<std::string> calls;

protected:
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& info, int layer) override
    {
        Note("enter", info, layer);
    }
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo& info, int layer) override
    {
        Note("exit", info, layer);
    }

private:
    // Joins the callback, state name and layer with spaces, so entering Damage on layer 0 becomes
    // "enter Damage 0", the form the tests compare against.
    void Note(const std::string& what, const engine::AnimatorStateInfo& info, int layer)
    {
        calls.push_back(what + " " + info.name + " " + std::to_string(layer));
    }
};

// Gives a clip a plain float to animate. The initial 0.5 differs from the curve's end value of 2,
// so a curve that never reached the component would show.
class Glow : public engine::Component {
public:
    float _intensity = 0.5f;

    // The name passed here is the one a clip's "property" has to match for its curve to find the
    // float.
    void Fields(engine::FieldVisitor& v) override { v.Field("_intensity", _intensity); }
};

} // namespace AnimatorTesting

// The JSON in the tests refers to both types by these qualified names, under "behaviours" in a
// state and "component" in a curve, so renaming a type means changing those texts too.
PENMARROW_REGISTER_STATE_BEHAVIOUR(AnimatorTesting::StateJournal);
PENMARROW_REGISTER_COMPONENT(AnimatorTesting::Glow);

namespace {

using engine::Animator;
using engine::AvatarIKGoal;
using engine::AvatarIKHint;
using engine::GameObject;
using engine::HumanBodyBones;
using engine::Vector3;

// Subscribes itself in Awake, so adding the component to an object is all a test needs to do
// before it evaluates.
class FootstepListener : public engine::Behaviour {
public:
    std::vector<std::string> heard;

protected:
    void Awake() override
    {
        // Passing this as the owner is what ties the handler to an object; the footstep test
        // relies on it to tell a listener beside the animator from one on a child.
        Animator::AddEventHandler(this, "OnFootstep",
                                  [this](const engine::AnimationEvent& event) { heard.push_back(event.stringParameter); });
    }
};

// Pulls the left hand to a target, its elbow toward a hint.
class Reacher : public engine::Behaviour, public engine::AnimatorIKReceiver {
public:
    // The test overwrites both points before each evaluation, and OnAnimatorIK reads them during
    // it.
    Vector3 target;
    Vector3 hint;

protected:
    // Reached through EvaluateAll when the layer has "ikPass" set. The goal, the hint and their
    // full weights are set again on every call, so a changed target counts from the next
    // evaluation on.
    void OnAnimatorIK(int) override
    {
        // Looks on its own object, so a Reacher has to sit beside the Animator it steers.
        Animator* animator = GetComponent<Animator>();
        animator->SetIKPosition(AvatarIKGoal::LeftHand, target);
        animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1);
        animator->SetIKHintPosition(AvatarIKHint::LeftElbow, hint);
        animator->SetIKHintPositionWeight(AvatarIKHint::LeftElbow, 1);
    }
};

// A clip moving the animator's own object along x from `from` to `to` over its length.
std::string MoveClip(float length, bool loop, float from, float to, const std::string& events = "[]")
{
    // With both tangents equal to the average slope, the cubic between the two keys becomes a
    // straight line, which lets tests work out x by hand. Moving 0 to 10 in 2 seconds gives slope
    // 5, so x is 2.5 after half a second. The division needs a length other than zero.
    const std::string slope = std::to_string((to - from) / length);
    return R"({"type": "engine::AnimationClip", "length": )" + std::to_string(length) +
           R"(, "loop": )" + (loop ? "true" : "false") +
           R"(, "curves": [{"path": "", "property": "localPosition.x", "curve": {"keys": [)" +
           R"({"time": 0, "value": )" + std::to_string(from) + R"(, "inTangent": )" + slope +
           R"(, "outTangent": )" + slope + "}, " + R"({"time": )" + std::to_string(length) +
           R"(, "value": )" + std::to_string(to) + R"(, "inTangent": )" + slope + R"(, "outTangent": )" + slope +
           "}]}}], " + R"("events": )" + events + "}";
}

// Adds an asset store and a log capture to the scene set-up, both created anew for each test.
class AnimatorTest : public scene_test::SceneTest {
protected:
    // The resolver key has no extension, while the reader gets the path with ".json" as its source
    // name. The resolver is also handed to the reader, so that references such as {"asset":
    // "Clips/Idle"} can be looked up in it.
    void Load(const std::string& path, const std::string& json)
    {
        assets_.Add(path, std::shared_ptr<engine::Object>(engine::DataAsset::Read(json, path + ".json", &assets_)));
    }

    // An animator on a new object "Body", playing the controller loaded from `json`.
    Animator& MakeAnimator(const std::string& json)
    {
        // The path is fixed, so the helper is meant for one controller per test.
        Load("Controllers/Test", json);
        // Only a raw pointer is kept from the returned handle, so the controller's lifetime rests
        // on assets_, which is a fixture member and lasts for the whole test body.
        auto* controller = dynamic_cast<engine::AnimatorController*>(assets_.Load("Controllers/Test", typeid(void)).get());
        Animator* animator = GameObject::Create("Body")->AddComponent<Animator>();
        animator->SetController(controller);
        return *animator;
    }

    // Reads the local coordinate because MoveClip's curve has an empty path and drives
    // localPosition.x of the animator's own object.
    static float X(const Animator& animator) { return animator.GetTransform()->LocalPosition().x; }

    engine::test::FakeAssetResolver assets_;
    // Collects warnings so a test can require that none, or exactly the expected ones, were
    // logged.
    engine::test::LogCapture log_;
};

} // namespace

TEST_F(AnimatorTest, TransitionFiresOnItsConditionAndBlendsOverItsDuration)
{
    // Idle holds x at 0 and Run holds it at 10, so during the blend x is ten times Run's weight.
    Load("Clips/Idle", MoveClip(1, true, 0, 0));
    Load("Clips/Run", MoveClip(1, true, 10, 10));
    Animator& animator = MakeAnimator(R"({"type": "engine::AnimatorController",
        "parameters": [{"name": "Run", "type": "Bool"}],
        "layers": [{"name": "Base", "states": [
            {"name": "Idle", "clip": {"asset": "Clips/Idle"}, "transitions": [
                {"destination": "Run", "duration": 0.5, "conditions": [{"mode": "If", "parameter": "Run"}]}]},
            {"name": "Run", "clip": {"asset": "Clips/Run"}}]}]})");
    // Run has not been set yet, so these steps must leave the animator in Idle with no transition
    // begun.
    Animator::EvaluateAll(0.1f);
    Animator::EvaluateAll(0.1f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(animator.IsInTransition(0));

    animator.SetBool("Run", true);
    // The first step only starts the transition and leaves the blend at 0. After that 0.125 s of
    // the 0.5 s gives weight 0.25 and x 2.5, another 0.25 s gives 0.75 and x 7.5, and the last
    // 0.125 s completes it at 10.
    const struct {
        float delta;
        bool inTransition;
        const char* current;
        float x;
    } frames[] = {
        {0.125f, true, "Idle", 0}, {0.125f, true, "Idle", 2.5f}, {0.25f, true, "Idle", 7.5f}, {0.125f, false, "Run", 10}};
    for (const auto& frame : frames) {
        Animator::EvaluateAll(frame.delta);
        EXPECT_EQ(animator.IsInTransition(0), frame.inTransition) << frame.x;
        // The state being left stays the current one for the whole blend; Run takes its place only
        // in the step that ends the transition.
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName(frame.current)) << frame.x;
        EXPECT_NEAR(X(animator), frame.x, 1e-4f);
    }
    EXPECT_TRUE(log_.warnings.empty());
}

TEST_F(AnimatorTest, ClipsDriveBonesByPathAndFloatFieldsOfComponents)
{
    // A quarter turn about y over the second: (0, sin 45°, 0, cos 45°) at its end.
    Load("Clips/Turn", R"({"type": "engine::AnimationClip", "length": 1, "curves": [
        {"path": "Hips/Spine", "property": "localRotation.y", "curve": {"keys": [
            {"time": 0, "value": 0, "inTangent": 0.70710677, "outTangent": 0.70710677},
            {"time": 1, "value": 0.70710677, "inTangent": 0.70710677, "outTangent": 0.70710677}]}},
        {"path": "Hips/Spine", "property": "localRotation.w", "curve": {"keys": [
            {"time": 0, "value": 1, "inTangent": -0.29289323, "outTangent": -0.29289323},
            {"time": 1, "value": 0.70710677, "inTangent": -0.29289323, "outTangent": -0.29289323}]}},
        {"path": "Hips", "component": "AnimatorTesting::Glow", "property": "_intensity", "curve": {"keys": [
            {"time": 0, "value": 0, "inTangent": 2, "outTangent": 2},
            {"time": 1, "value": 2, "inTangent": 2, "outTangent": 2}]}},
        {"path": "Tail", "property": "localScale.x", "curve": {"keys": [{"time": 0, "value": 3}]}}]})");
    Animator& animator = MakeAnimator(R"({"type": "engine::AnimatorController",
        "layers": [{"states": [{"name": "Turn", "clip": {"asset": "Clips/Turn"}}]}]})");
    // The bones are created after the controller is assigned but before the first evaluation.
    // Their names must spell the curve paths, which start below the animator's object:
    // "Hips/Spine" is Spine under Hips under Body.
    GameObject* hips = GameObject::Create("Hips", animator.GetTransform());
    engine::Transform* spine = GameObject::Create("Spine", hips->GetTransform())->GetTransform();
    auto* glow = hips->AddComponent<AnimatorTesting::Glow>();
    // Spends the start evaluation on time 0, so the following full second lands on the last keys.
    // The clip does not ask for looping, and the checks expect the end values, not a wrap back to
    // the start.
    Animator::EvaluateAll(0);
    Animator::EvaluateAll(1);
    EXPECT_LT(engine::Quaternion::Angle(spine->LocalRotation(), engine::Quaternion::Euler(0, 90, 0)), 0.01f);
    EXPECT_FLOAT_EQ(glow->_intensity, 2);
    // Two evaluations ran, yet one warning is expected: a path without a transform is reported
    // once, and the clip's other curves still play.
    EXPECT_EQ(log_.warnings, (std::vector<std::string>{R"(Animator on "Body": no transform "Tail" to animate)"}));
}

TEST_F(AnimatorTest, PlayingAStateAtANormalizedTimeStartsThere)
{
    Load("Clips/Idle", MoveClip(1, true, 0, 0));
    Load("Clips/Damage", MoveClip(2, false, 0, 10));
    Animator& animator = MakeAnimator(R"({"type": "engine::AnimatorController", "layers": [{"states": [
        {"name": "Idle", "clip": {"asset": "Clips/Idle"}}, {"name": "Damage", "clip": {"asset": "Clips/Damage"}}]}]})");
    Animator::EvaluateAll(0.1f);
    // A quarter of the 2 second clip is 0.5 s, where x is 2.5.
    animator.Play("Damage", 0, 0.25f);
    // The 0.1 s of this call is not added to the requested start; with it the normalized time
    // would be 0.3 instead of 0.25.
    Animator::EvaluateAll(0.1f);
    engine::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Damage"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(info.length, 2);
    EXPECT_NEAR(X(animator), 2.5f, 1e-4f);

    // From here time runs on: 0.5 s is another quarter of the clip, giving normalized time 0.5 and
    // x 5.
    Animator::EvaluateAll(0.5f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_NEAR(X(animator), 5, 1e-4f);
}

TEST_F(AnimatorTest, PlayingAStateInFixedTimeStartsThatManySecondsIntoItsClip)
{
    Load("Clips/Damage", MoveClip(2, false, 0, 10));
    Load("Clips/Flash", R"({"type": "engine::AnimationClip", "length": 0})");
    Animator& animator = MakeAnimator(R"({"type": "engine::AnimatorController", "layers": [{"states": [
        {"name": "Idle"}, {"name": "Damage", "clip": {"asset": "Clips/Damage"}},
        {"name": "Flash", "clip": {"asset": "Clips/Flash"}}]}]})");
    struct Case {
        const char* state;
        float seconds;
        float normalizedTime;
    };
    // Seconds become normalized time by dividing by the clip length: 0.5 / 2 is 0.25 for Damage.
    // Idle has no clip and counts as one second long, so 0.25 stays 0.25. Flash has length 0,
    // where no division is possible, and is expected to stand at its end, 1.
    for (const Case& c : {Case{"Damage", 0.5f, 0.25f}, Case{"Idle", 0.25f, 0.25f}, Case{"Flash", 0.5f, 1.0f}}) {
        animator.PlayInFixedTime(c.state, 0, c.seconds);
        Animator::EvaluateAll(0.1f);
        const engine::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName(c.state)) << c.state;
        EXPECT_FLOAT_EQ(info.normalizedTime, c.normalizedTime) << c.state;
    }

    // Layer -1 names no particular layer, and the state is still found on the only one. At 5 units
    // per second, 0.13333333 s puts x at 0.6666667.
    animator.PlayInFixedTime("Damage", -1, 0.13333333f);
    Animator::EvaluateAll(0.1f);
    EXPECT_NEAR(X(animator), 0.6666667f, 1e-4f);
}

TEST_F(AnimatorTest, AnimationEventsReachTheHandlersOnTheAnimatorsObjectWithTheirText)
{
    // The later event is listed first, so the expected order also shows that events fire by time
    // and not by their place in the file.
    Load("Clips/Walk", MoveClip(1, true, 0, 0,
                                R"([{"time": 0.75, "functionName": "OnFootstep", "stringParameter": "right"},
                                    {"time": 0.25, "functionName": "OnFootstep", "stringParameter": "left"}])"));
    Animator& animator = MakeAnimator(R"({"type": "engine::AnimatorController",
        "layers": [{"states": [{"name": "Walk", "clip": {"asset": "Clips/Walk"}}]}]})");
    auto* listener = animator.GetGameObject()->AddComponent<FootstepListener>();
    // A second listener one level down must hear nothing, since events go to the animator's own
    // object and not to its children.
    auto* elsewhere = GameObject::Create("Child", animator.GetTransform())->AddComponent<FootstepListener>();
    Animator::EvaluateAll(0);
    // Seven steps of 0.2 s reach 1.4 s in the looping one second clip. That passes 0.25, 0.75 and
    // 1.25, hence left, right, left; the next right would come at 1.75.
    for (int frame = 0; frame < 7; ++frame) {
        Animator::EvaluateAll(0.2f);
    }
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"left", "right", "left"}));
    EXPECT_TRUE(elsewhere->heard.empty());
}

TEST_F(AnimatorTest, HandlerThatDestroysTheAnimatorsObjectEndsItsEvaluation)
{
    Load("Clips/Fall", MoveClip(1, false, 0, 0,
                                R"([{"time": 0.25, "functionName": "OnHit", "stringParameter": "first"},
                                    {"time": 0.5, "functionName": "OnHit", "stringParameter": "second"}])"));
    Animator& animator = MakeAnimator(R"({"type": "engine::AnimatorController",
        "layers": [{"states": [{"name": "Fall", "clip": {"asset": "Clips/Fall"}}]}]})");
    std::vector<std::string> heard;
    // Fetched up front because the handler destroys the object, after which the animator reference
    // must no longer be used.
    GameObject* body = animator.GetGameObject();
    Animator::AddEventHandler(&animator, "OnHit", [&](const engine::AnimationEvent& event) {
        heard.push_back(event.stringParameter);
        engine::DestroyImmediate(body);
    });
    Animator::EvaluateAll(0);
    // One step passes both events, at 0.25 and 0.5. The first handler destroys the object, so the
    // second event must not be delivered even though it falls in the same step.
    Animator::EvaluateAll(1);
    // Evaluates once more with the animator gone, which must neither touch it nor call the handler
    // again.
    Animator::EvaluateAll(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
}

TEST_F(AnimatorTest, StateBehaviourHearsTheStateEnteredAndLeftOnce)
{
    Load("Clips/Idle", MoveClip(1, true, 0, 0));
    Load("Clips/Damage", MoveClip(0.5f, false, 0, 1));
    // An exit time of 1 is the end of the clip, 0.5 s in. The transition gives no duration and has
    // no conditions, so reaching that time is enough to switch.
    Animator& animator = MakeAnimator(R"({"type": "engine::AnimatorController", "layers": [{"states": [
        {"name": "Damage", "clip": {"asset": "Clips/Damage"}, "behaviours": ["AnimatorTesting::StateJournal"],
         "transitions": [{"destination": "Idle", "hasExitTime": true, "exitTime": 1}]},
        {"name": "Idle", "clip": {"asset": "Clips/Idle"}}]}]})");
    // The journal has to exist as soon as the controller is set, before any evaluation, or the
    // first enter could not be recorded in it.
    const auto* journal = animator.GetBehaviour<AnimatorTesting::StateJournal>();
    ASSERT_NE(nullptr, journal);
    // The first call enters Damage at time 0 and the second brings it to 0.3 s, short of the
    // clip's 0.5 s, so only the enter is journalled.
    Animator::EvaluateAll(0.3f);
    Animator::EvaluateAll(0.3f);
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"enter Damage 0"}));
    // Reaches 0.6 s, past the end, so the exit is due and Idle is current within this same call.
    Animator::EvaluateAll(0.3f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // Keeps running in Idle to show that the exit is not repeated. Idle carries no journal, so
    // entering it adds no line.
    for (int frame = 0; frame < 3; ++frame) {
        Animator::EvaluateAll(0.3f);
    }
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"enter Damage 0", "exit Damage 0"}));
}

TEST_F(AnimatorTest, TwoBoneChainReachesAReachableTargetAndStraightensTowardAnUnreachableOne)
{
    Animator& animator = MakeAnimator(R"({"type": "engine::AnimatorController",
        "layers": [{"ikPass": true, "states": [{"name": "Pose"}]}]})");
    engine::Transform* shoulder = GameObject::Create("Shoulder", animator.GetTransform())->GetTransform();
    engine::Transform* elbow = GameObject::Create("Elbow", shoulder)->GetTransform();
    engine::Transform* hand = GameObject::Create("Hand", elbow)->GetTransform();
    // Each bone is one unit long and the shoulder stays at the origin, so the arm reaches at most
    // 2 units.
    elbow->SetLocalPosition({1, 0, 0});
    hand->SetLocalPosition({1, 0, 0});
    // The paths start below the animator's object, as in clips. These three bones form the chain
    // that the LeftHand goal and LeftElbow hint act on.
    animator.SetHumanBones({{HumanBodyBones::LeftUpperArm, "Shoulder"},
                            {HumanBodyBones::LeftLowerArm, "Shoulder/Elbow"},
                            {HumanBodyBones::LeftHand, "Shoulder/Elbow/Hand"}});
    auto* reacher = animator.GetGameObject()->AddComponent<Reacher>();

    // The first two targets are about 1.59 and 1 unit away, within reach, so the hand must land on
    // them. The last two are 5 away, so the hand stops 2 units along the same direction: (-4, 0,
    // 3) / 5 * 2 is (-1.6, 0, 1.2).
    const struct {
        Vector3 target;
        Vector3 hint;
        Vector3 handAt;
    } cases[] = {
        {{1.2f, 1.0f, 0.3f}, {0, 2, 2}, {1.2f, 1.0f, 0.3f}},
        {{0, 1, 0}, {0, 0, -3}, {0, 1, 0}},
        {{0, 5, 0}, {1, 0, 0}, {0, 2, 0}},
        {{-4, 0, 3}, {0, 1, 0}, {-1.6f, 0, 1.2f}},
    };
    for (const auto& c : cases) {
        reacher->target = c.target;
        reacher->hint = c.hint;
        Animator::EvaluateAll(0.02f);
        EXPECT_LT(Vector3::Distance(hand->Position(), c.handAt), 1e-3f) << c.target.x << " " << c.target.y;
        // The solution may only turn the joints; both bones must keep their length even when the
        // target is out of reach.
        EXPECT_NEAR(Vector3::Distance(shoulder->Position(), elbow->Position()), 1, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(elbow->Position(), hand->Position()), 1, 1e-4f);
        // The elbow bends toward the hint's side of the shoulder-hand line.
        const Vector3 line = (hand->Position() - shoulder->Position()).Normalized();
        // Removes the part along the shoulder-hand line, leaving the sideways offset of the elbow.
        // For a straight arm that offset is almost zero, so the dot product below is allowed to be
        // slightly negative.
        const Vector3 bend = Vector3::ProjectOnPlane(elbow->Position() - shoulder->Position(), line);
        const Vector3 toHint = Vector3::ProjectOnPlane(c.hint - shoulder->Position(), line);
        EXPECT_GE(Vector3::Dot(bend, toHint), -1e-4f) << c.target.x << " " << c.target.y;
    }
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsPoseAndStateUntilEnabledAgain)
{
    Load("Clips/Damage", MoveClip(2, false, 0, 10));
    Animator& animator = MakeAnimator(R"({"type": "engine::AnimatorController",
        "layers": [{"states": [{"name": "Damage", "clip": {"asset": "Clips/Damage"}}]}]})");
    Animator::EvaluateAll(0);
    // At 5 units per second, 0.4 s gives x 2 and normalized time 0.2.
    Animator::EvaluateAll(0.4f);
    ASSERT_NEAR(X(animator), 2, 1e-4f);
    animator.SetEnabled(false);
    // These steps add up to 1.2 s, which would carry x to 8 if the disabled animator still
    // advanced.
    for (int frame = 0; frame < 3; ++frame) {
        Animator::EvaluateAll(0.4f);
    }
    EXPECT_NEAR(X(animator), 2, 1e-4f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f);
    animator.SetEnabled(true);
    // Continues from 0.4 s to 0.8 s, so x is 4: the time spent disabled is not caught up.
    Animator::EvaluateAll(0.4f);
    EXPECT_NEAR(X(animator), 4, 1e-4f);
}
