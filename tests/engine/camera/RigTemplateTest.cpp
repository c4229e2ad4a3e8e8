/*
 * Writes a whole camera rig to template text, reads it back and checks that settings and object
 * links survive. BuildRig makes a small hierarchy whose components point at transforms inside it.
 * The test compares the text of a second write with the first, then looks up objects in the copy
 * by path and checks their fields one by one.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/Composer.h"
#include "engine/camera/FramingTransposer.h"
#include "engine/camera/HardLookAt.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/Transposer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"

namespace engine::test {
namespace {

// Given to both Write and Read as the template's source; the text itself passes between them in
// memory.
constexpr const char* kSource = "Cameras/Fight.json";

// Looks a transform up by slash-separated path below the given root, so an expected link is always
// one in that same hierarchy.
Transform* Child(const GameObject& root, const char* path)
{
    return root.GetTransform()->Find(path);
}

// A fight camera: a framing camera on a two-fighter group, a follower, a brain and a shake.
GameObject* BuildRig()
{
    GameObject* root = GameObject::Create("FightCamera");
    Transform* group = GameObject::Create("Group", root->GetTransform())->GetTransform();
    Transform* left = GameObject::Create("Left", group)->GetTransform();
    Transform* right = GameObject::Create("Right", group)->GetTransform();
    auto* targets = group->GetGameObject()->AddComponent<TargetGroup>();
    // The two entries differ in weight and radius, so a swapped order or a lost value is noticed.
    targets->m_Targets = {{left, 1.0f, 0.5f}, {right, 2.0f, 1.5f}};

    auto* framing = root->AddComponent<VirtualCamera>();
    framing->Priority = 20;
    framing->Follow = group;
    framing->LookAt = group;
    framing->m_Lens.FieldOfView = 40.0f;
    root->AddComponent<FramingTransposer>()->m_GroupFramingSize = 0.6f;
    root->AddComponent<Composer>()->m_ScreenY = 0.4f;
    root->AddComponent<ImpulseListener>();

    GameObject* follower = GameObject::Create("Follower", root->GetTransform());
    // Links sideways to a fighter inside the group, where the framing camera links to the group
    // itself. The reader thus has to resolve a target that is neither a parent nor a child of the
    // component's object.
    follower->AddComponent<VirtualCamera>()->Follow = left;
    follower->AddComponent<Transposer>()->m_FollowOffset = {0, 2, -6};
    follower->AddComponent<HardLookAt>();

    auto* brain = GameObject::Create("Brain", root->GetTransform())->AddComponent<CameraBrain>();
    // The time has no effect on a cut but is still set, so that it can be checked to survive on
    // its own.
    brain->m_DefaultBlend = {BlendDefinition::Style::Cut, 0.5f};
    auto* shake = GameObject::Create("Shake", root->GetTransform())->AddComponent<ImpulseSource>();
    shake->m_ImpulseDuration = 0.3f;
    shake->m_DefaultVelocity = {1, 0, 0};
    return root;
}

class RigTemplateTest : public scene_test::SceneTest {};

TEST_F(RigTemplateTest, RigWrittenAsTemplateReadsBackWithItsSettingsAndLinks)
{
    const std::string text = Template::Write(*BuildRig(), kSource, nullptr);
    const auto read = Template::Read(text, kSource, nullptr);
    // Equal text shows that reading loses nothing that was written. A field that Write left out
    // would be missing from both texts and go unnoticed, which is why the values are checked
    // separately below.
    EXPECT_EQ(text, Template::Write(read->Root(), kSource, nullptr));

    const GameObject& root = read->Root();
    const auto* framing = root.GetComponent<VirtualCamera>();
    EXPECT_EQ(20, framing->Priority);
    // The expected transform comes from the copy's root, so a link still pointing into the rig
    // that was written would fail.
    EXPECT_EQ(Child(root, "Group"), framing->Follow.Get());
    EXPECT_EQ(Child(root, "Group"), framing->LookAt.Get());
    EXPECT_EQ(40.0f, framing->m_Lens.FieldOfView);
    EXPECT_EQ(0.6f, root.GetComponent<FramingTransposer>()->m_GroupFramingSize);
    EXPECT_EQ(0.4f, root.GetComponent<Composer>()->m_ScreenY);
    EXPECT_NE(nullptr, root.GetComponent<ImpulseListener>());

    const auto& targets = Child(root, "Group")->GetGameObject()->GetComponent<TargetGroup>()->m_Targets;
    // Stops the test here if the count is wrong, because the lines below index the second entry.
    ASSERT_EQ(2u, targets.size());
    EXPECT_EQ(Child(root, "Group/Right"), targets[1].target.Get());
    EXPECT_EQ(2.0f, targets[1].weight);
    EXPECT_EQ(1.5f, targets[1].radius);

    const GameObject& follower = *Child(root, "Follower")->GetGameObject();
    EXPECT_EQ(Child(root, "Group/Left"), follower.GetComponent<VirtualCamera>()->Follow.Get());
    EXPECT_EQ(Vector3(0, 2, -6), follower.GetComponent<Transposer>()->m_FollowOffset);
    EXPECT_NE(nullptr, follower.GetComponent<HardLookAt>());

    const BlendDefinition& blend = Child(root, "Brain")->GetGameObject()->GetComponent<CameraBrain>()->m_DefaultBlend;
    EXPECT_EQ(BlendDefinition::Style::Cut, blend.m_Style);
    EXPECT_EQ(0.5f, blend.m_Time);
    // Reading back would work just as well with a number, so the text itself is searched for the
    // name.
    EXPECT_NE(text.find("\"m_Style\": \"Cut\""), std::string::npos) << "styles are written by name";
    const auto* shake = Child(root, "Shake")->GetGameObject()->GetComponent<ImpulseSource>();
    EXPECT_EQ(0.3f, shake->m_ImpulseDuration);
    EXPECT_EQ(Vector3(1, 0, 0), shake->m_DefaultVelocity);
}

} // namespace
} // namespace engine::test
