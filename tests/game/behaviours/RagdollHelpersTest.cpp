/*
 * Checks two ragdoll controllers, a blender that poses one skeleton between two others, and a
 * blender for a single transform. The tests share a helper that builds three-bone skeletons under
 * an inactive holder: components are added and their fields wired first, and activating the holder
 * then lets them start with those fields set. Automatic physics simulation is off during the
 * tests, so bones move only through the components under test. The skeleton blender has a fixture
 * of its own, which wires a visible, a physics-driven and an animated skeleton to it.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathExpect.h"
#include "engine/core/SceneTest.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/behaviours/PlayableUtilities/RagdollController.h"
#include "game/behaviours/PlayableUtilities/TransformBlender.h"
#include "game/behaviours/RagdollAnimationBlender.h"
#include "game/behaviours/RagdollController.h"
#include "game/utilities/LogCapture.h"

using engine::FieldList;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {

class RagdollHelpersTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // This switch is global, so TearDown turns it back on for later tests. With it off,
        // gravity cannot move the non-kinematic bones while Step runs frames.
        engine::Physics::SetAutoSimulation(false);
    }
    void TearDown() override
    {
        engine::Physics::SetAutoSimulation(true);
        SceneTest::TearDown();
    }

    // A skeleton "Hips" > "Spine" > "Head" at `at`, each bone with a box and a body, under an
    // inactive holder named `name`.
    static GameObject* Skeleton(const std::string& name, const Vector3& at)
    {
        GameObject* holder = GameObject::Create(name);
        // The holder stays inactive until the caller has added a controller and set its fields.
        // Activating it any earlier would start components with empty references.
        holder->SetActive(false);
        Transform* parent = holder->GetTransform();
        for (const char* bone : {"Hips", "Spine", "Head"}) {
            GameObject* object = GameObject::Create(bone, parent);
            // Only the first bone takes `at`; the others sit 1 above their parent. With `at` =
            // {10, 0, 0}, the spine is at {10, 1, 0} and the head at {10, 2, 0}.
            object->GetTransform()->SetLocalPosition(parent == holder->GetTransform() ? at : Vector3{0, 1, 0});
            object->AddComponent<engine::BoxCollider>();
            object->AddComponent<engine::Rigidbody>();
            parent = object->GetTransform();
        }
        return holder;
    }

    // Relies on the helper above attaching the hips as the holder's first child.
    static Transform* Hips(GameObject* holder) { return holder->GetTransform()->GetChild(0); }

    void Step()
    {
        ++frame_;
        // Frames last exactly one fixed step, and the time is the frame count times that step.
        const double step = engine::Time::FixedStep();
        loop_.RunFrame(step, step * frame_);
    }

    engine::FrameLoop loop_;

private:
    int frame_ = 0;
};

// The state that a controller's switch changes, in one form for both controller types.
struct Flags {
    bool kinematic;
    bool gravity;
    bool trigger;
    bool animatorEnabled;
};

// A template because the two RagdollController classes are separate types that both offer
// Rigidbodies(). It samples only the last listed body, so the list must not be empty and that body
// needs a collider.
template <class Controller>
Flags Read(const Controller& controller, engine::Animator* animator)
{
    const engine::Rigidbody* body = controller.Rigidbodies().back().Get();
    const engine::Collider* collider = body->template GetComponent<engine::Collider>();
    return {body->IsKinematic(), body->UseGravity(), collider->IsTrigger(), animator->Enabled()};
}

// Uses expectations instead of assertions, so one call reports each flag that differs.
void ExpectFlags(const Flags& expected, const Flags& actual, const char* what)
{
    EXPECT_EQ(expected.kinematic, actual.kinematic) << what;
    EXPECT_EQ(expected.gravity, actual.gravity) << what;
    EXPECT_EQ(expected.trigger, actual.trigger) << what;
    EXPECT_EQ(expected.animatorEnabled, actual.animatorEnabled) << what;
}

TEST_F(RagdollHelpersTest, EachGenerationSwitchesItsOwnSetOfFlags)
{
    GameObject* first = Skeleton("First", Vector3::zero);
    auto* animator = first->AddComponent<engine::Animator>();
    auto* controller = first->AddComponent<Utilities::RagdollController>();
    FieldList(*controller).Get<Ref<engine::Animator>>("_animator") = animator;
    first->SetActive(true);
    // This controller is initialized by hand, whereas the playable one further down has its lists
    // filled by activation alone.
    controller->Initialize("");
    controller->EnabledRagdoll(false);
    ExpectFlags({true, false, true, true}, Read(*controller, animator), "shared, animated");
    controller->EnabledRagdoll(true);
    ExpectFlags({false, true, false, false}, Read(*controller, animator), "shared, ragdoll");

    GameObject* second = Skeleton("Second", Vector3::zero);
    auto* playableAnimator = second->AddComponent<engine::Animator>();
    auto* playable = second->AddComponent<PlayableUtilities::RagdollController>();
    FieldList(*playable).Get<Ref<engine::Animator>>("_animator") = playableAnimator;
    FieldList(*playable).Get<Ref<engine::Rigidbody>>("_rootRigidbody") =
        Hips(second)->GetGameObject()->GetComponent<engine::Rigidbody>();
    // Has to be set before activation, since that is when the controller reads it; the flags are
    // checked next without a call to EnabledRagdoll.
    FieldList(*playable).Get<bool>("_ragdollOnAwake") = true;
    second->SetActive(true);
    ASSERT_EQ(3u, playable->Rigidbodies().size());
    ASSERT_EQ(3u, playable->Colliders().size());
    ExpectFlags({false, true, false, false}, Read(*playable, playableAnimator), "playable, ragdoll on creation");
    playable->EnabledRagdoll(false);
    // This is where the two differ: while animated, the shared controller turns colliders into
    // triggers and this one leaves them solid. Both make the bodies kinematic and switch gravity
    // off.
    ExpectFlags({true, false, false, true}, Read(*playable, playableAnimator), "playable, animated");
}

TEST_F(RagdollHelpersTest, SharedControllerAppendsSkipsTheTagAndUsesTheMasksLowestLayer)
{
    GameObject* skeleton = Skeleton("Body", Vector3::zero);
    auto* controller = skeleton->AddComponent<Utilities::RagdollController>();
    skeleton->SetActive(true);
    // The spine is skipped but its child, the head, is not, so a call lists two of the three
    // bones.
    Hips(skeleton)->GetChild(0)->GetGameObject()->SetTag("Ignored");
    const struct {
        std::int32_t mask;
        int layer;
    } cases[] = {{0, 0}, {0b1000, 3}, {0b1010, 1}};
    std::size_t listed = 0;
    for (const auto& c : cases) {
        FieldList(*controller).Get<std::int32_t>("_physicsLayer") = c.mask;
        controller->Initialize("Ignored");
        // Initialize appends without clearing the lists, so the three calls leave 2, 4 and then 6
        // entries.
        listed += 2;
        ASSERT_EQ(listed, controller->Rigidbodies().size());
        ASSERT_EQ(listed, controller->Colliders().size());
        EXPECT_EQ(c.layer, Hips(skeleton)->GetGameObject()->Layer()) << c.mask;
        // The skipped spine keeps layer 0 even when the hips move to 3 or 1.
        EXPECT_EQ(0, Hips(skeleton)->GetChild(0)->GetGameObject()->Layer());
    }
}

// Keeps the three skeletons apart, at the origin, at 10 along x and at 10 along z, so a position
// shows which of them a visible bone follows.
class RagdollBlenderTest : public RagdollHelpersTest {
protected:
    void SetUp() override
    {
        RagdollHelpersTest::SetUp();
        GameObject* visible = Skeleton("Visible", Vector3::zero);
        GameObject* physics = Skeleton("Physics", {10, 0, 0});
        GameObject* animated = Skeleton("Animated", {0, 0, 10});
        // Gives the two targets different spine rotations. It also swings the animated head from
        // above the spine to its side, so the head's position depends on the rotation of its
        // parent.
        Hips(animated)->GetChild(0)->SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
        GameObject* holder = GameObject::Create("Blender");
        // Inactive while the six references are filled in; the skeletons are activated first and
        // the blender last.
        holder->SetActive(false);
        blender_ = holder->AddComponent<Utilities::RagdollAnimationBlender>();
        FieldList fields(*blender_);
        // Stores the hips as the bone root, not the holder, so the search for bones starts at the
        // skeleton itself.
        const auto wire = [&](GameObject* skeleton, const char* controllerField, const char* rootField) {
            auto* controller = skeleton->AddComponent<Utilities::RagdollController>();
            skeleton->SetActive(true);
            fields.Get<Ref<Utilities::RagdollController>>(controllerField) = controller;
            fields.Get<Ref<Transform>>(rootField) = Hips(skeleton);
        };
        wire(visible, "_visibleMeshRagdollController", "_visibleMeshBoneRoot");
        wire(physics, "_targetRagdollController", "_targetRagdollBoneRoot");
        wire(animated, "_targetAnimatorRagdollController", "_targetAnimationBoneRoot");
        holder->SetActive(true);
        visible_ = Hips(visible);
        physics_ = Hips(physics);
        animated_ = Hips(animated);
    }

    Utilities::RagdollAnimationBlender* blender_ = nullptr;
    Transform* visible_ = nullptr;
    Transform* physics_ = nullptr;
    Transform* animated_ = nullptr;
};

TEST_F(RagdollBlenderTest, BonesSitAtTheBlendOfTheirNamesakesWithTheRateClamped)
{
    blender_->Init();
    // The root entry, then Hips, Spine and Head.
    EXPECT_EQ(4u, blender_->SyncTargets().size());
    // At 0.25 the visible hips lie a quarter of the way from {10, 0, 0} to {0, 0, 10}, at {7.5, 0,
    // 2.5}. The rate of 1.5 counts as 1, which puts the bones exactly on the animated skeleton.
    for (const float rate : {0.25f, 1.5f}) {
        FieldList(*blender_).Get<float>("_blendRate") = rate;
        Step();
        const float t = std::min(rate, 1.0f);
        // A row is one bone; its columns are the visible, physics and animated skeletons.
        const Transform* bones[3][3] = {
            {visible_, physics_, animated_},
            {visible_->GetChild(0), physics_->GetChild(0), animated_->GetChild(0)},
            {visible_->GetChild(0)->GetChild(0), physics_->GetChild(0)->GetChild(0),
             animated_->GetChild(0)->GetChild(0)}};
        for (const auto& bone : bones) {
            EXPECT_TRUE(Near(bone[0]->Position(), Vector3::Lerp(bone[1]->Position(), bone[2]->Position(), t), 1e-4f))
                << rate << " " << bone[0]->Name();
        }
        const engine::Quaternion spine =
            engine::Quaternion::Slerp(bones[1][1]->Rotation(), bones[1][2]->Rotation(), t);
        // Compares the direction in which up ends, because a quaternion and its negation stand for
        // the same rotation.
        EXPECT_TRUE(Near(bones[1][0]->Rotation() * Vector3::up, spine * Vector3::up, 1e-4f)) << rate;
    }
    // The visible and the animated skeletons neither simulate nor collide.
    for (const Transform* root : {visible_, animated_}) {
        EXPECT_TRUE(root->GetGameObject()->GetComponent<engine::Rigidbody>()->IsKinematic());
        EXPECT_TRUE(root->GetGameObject()->GetComponent<engine::Collider>()->IsTrigger());
    }
    EXPECT_FALSE(physics_->GetGameObject()->GetComponent<engine::Rigidbody>()->IsKinematic());
}

TEST_F(RagdollBlenderTest, BoneWithoutANamesakeIsLoggedAndLeftOut)
{
    // Bones are matched by name in Init, so the rename has to come first. The visible head then
    // finds no partner under the animated root, and the entries drop from 4 to 3.
    animated_->GetChild(0)->GetChild(0)->GetGameObject()->SetName("Skull");
    LogCapture log;
    blender_->Init();
    EXPECT_EQ(3u, blender_->SyncTargets().size());
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_NE(std::string::npos, log.messages[0].text.find("Head"));
    // The message names both the bone and the field whose skeleton lacks it.
    EXPECT_NE(std::string::npos, log.messages[0].text.find("_targetAnimationBoneRoot"));
}

TEST_F(RagdollHelpersTest, TransformBlenderJumpsHalfwayWithoutChasing)
{
    GameObject* holder = GameObject::Create("Blend");
    holder->SetActive(false);
    auto* blender = holder->AddComponent<PlayableUtilities::TransformBlender>();
    Transform* from = GameObject::Create("From")->GetTransform();
    Transform* to = GameObject::Create("To")->GetTransform();
    Transform* target = GameObject::Create("Target")->GetTransform();
    to->SetPosition({4, 2, 0});
    to->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    FieldList fields(*blender);
    fields.Get<Ref<Transform>>("_fromTransform") = from;
    fields.Get<Ref<Transform>>("_toTransform") = to;
    fields.Get<Ref<Transform>>("_targetTransform") = target;
    holder->SetActive(true);
    // No frame runs between this call and the checks, so the jump itself must place the target.
    // Halfway from the origin to {4, 2, 0} is {2, 1, 0}, and half of the 90 degree turn is 45.
    blender->Jump(0.5f);
    EXPECT_TRUE(Near(target->Position(), {2, 1, 0}, 1e-5f));
    EXPECT_TRUE(Near(target->Rotation() * Vector3::forward,
                     engine::Quaternion::Euler(0, 45, 0) * Vector3::forward, 1e-4f));
    EXPECT_FLOAT_EQ(0.5f, blender->CurrentBlendRate());
}

} // namespace
