/*
 * Builds small physical skeletons in a test scene and wires a ragdoll controller to them. A table
 * of bone layouts is turned, row by row, into bodies with colliders and joints, while the bone
 * list and the animator's bone map grow alongside. The controller comes last, because its
 * references point at the finished animator and root bone. Tests build one skeleton first, may
 * then adjust private fields by name, and initialize the controller themselves. The lookups by
 * bone name work from the list that the build fills.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollController.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"

namespace ragdoll_test {

// Physical skeletons for the active ragdoll: each bone a body with a box collider, a joint to
// its parent bone's body (the root's to a kinematic anchor) and an active-ragdoll joint.
class RagdollTest : public scene_test::SceneTest {
protected:
    // One row of a skeleton table. An empty parent marks the root, position is in world space, and
    // a parent's row has to come before the rows of its children.
    struct BoneLayout {
        std::string name;
        std::string parent;
        engine::Vector3 position;
        engine::HumanBodyBones humanBone;
    };

    // These stay null, and the bone list empty, until Build has run.
    engine::Rigidbody* anchor = nullptr;
    engine::GameObject* ragdoll = nullptr;
    ActiveRagdoll::ActiveRagdollController* controller = nullptr;
    std::vector<engine::GameObject*> bones;

    // Gives access by name to fields a test cannot reach directly. The caller names T and R is
    // deduced; the result is a reference, so assigning to it changes the object.
    template <class T, class R>
    static T& Field(R& object, std::string_view name)
    {
        return engine::FieldList(object).Get<T>(name);
    }

    // Always advances 0.02 seconds a step, whatever fixed step the engine's clock is set to.
    static void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i) {
            engine::PhysicsScene::Default().Simulate(0.02f);
        }
    }

    // Returns null for an unknown name. Joint uses the result unchecked, so it must be given the
    // name of a bone that was built.
    engine::GameObject* Bone(const std::string& name) const
    {
        for (engine::GameObject* bone : bones) {
            if (bone->Name() == name) {
                return bone;
            }
        }
        return nullptr;
    }
    ActiveRagdoll::ActiveRagdollJoint* Joint(const std::string& name) const
    {
        return Bone(name)->GetComponent<ActiveRagdoll::ActiveRagdollJoint>();
    }

    // The skeleton below an object "Ragdoll" whose controller-less animator maps the bones;
    // the first bone is the root. Initialize() is left to the test.
    void Build(const std::vector<BoneLayout>& layouts)
    {
        engine::GameObject* anchorObject = engine::GameObject::Create("Anchor");
        anchorObject->GetTransform()->SetPosition(layouts.front().position + engine::Vector3(0, 1, 0));
        anchor = anchorObject->AddComponent<engine::Rigidbody>();
        // A kinematic body is not moved by gravity or by the joint, so the skeleton hangs from it
        // instead of falling.
        anchor->SetIsKinematic(true);

        ragdoll = engine::GameObject::Create("Ragdoll");
        std::vector<engine::HumanBone> map;
        // Bone(layout.parent) finds just the bones added by earlier rows, which is why the table
        // lists parents first.
        for (const BoneLayout& layout : layouts) {
            engine::GameObject* parent = layout.parent.empty() ? ragdoll : Bone(layout.parent);
            engine::GameObject* bone = engine::GameObject::Create(layout.name, parent->GetTransform());
            // Set after parenting and in world space, so the table's coordinates are not offset by
            // the parent's position.
            bone->GetTransform()->SetPosition(layout.position);
            bone->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(0.5f, 0.5f, 0.5f));
            auto* body = bone->AddComponent<engine::Rigidbody>();
            auto* joint = bone->AddComponent<engine::ConfigurableJoint>();
            // The root has no parent body and is tied to the anchor; the others are tied to the
            // body of the bone above.
            engine::Rigidbody* connected = layout.parent.empty() ? anchor : parent->GetComponent<engine::Rigidbody>();
            joint->SetConnectedBody(connected);
            // Half a unit above the bone's centre. In the chain that is midway to the parent:
            // Upper sits at y = 4, its anchor at 4.5 and Root at 5.
            joint->SetAnchor(engine::Vector3(0, 0.5f, 0));
            engine::JointDrive drive{0.0f, 40.0f, 5000.0f};
            joint->SetAngularXDrive(drive);
            joint->SetAngularYZDrive(drive);
            (void)body;
            // Added after the engine joint is connected and configured, so it finds a complete
            // joint on its object.
            bone->AddComponent<ActiveRagdoll::ActiveRagdollJoint>();
            bones.push_back(bone);
            map.push_back({layout.humanBone, PathOf(bone)});
        }
        auto* rig = ragdoll->AddComponent<engine::Animator>();
        rig->SetHumanBones(map);

        controller = engine::GameObject::Create("Controller")->AddComponent<ActiveRagdoll::ActiveRagdollController>();
        // The three references are written by field name before any test calls Initialize.
        Field<engine::Ref<engine::Animator>>(*controller, "_ragdollAnimator") = rig;
        Field<engine::Ref<engine::Transform>>(*controller, "_rootBone") = bones.front()->GetTransform();
        Field<engine::Ref<ActiveRagdoll::ActiveRagdollJoint>>(*controller, "_rootActiveRagdollJoint") =
            Joint(layouts.front().name);
    }

    // Walks from the bone up to the ragdoll object, putting each name in front, and leaves the
    // ragdoll's own name out. In the chain, Lower gives "Root/Upper/Lower" and Root gives "Root".
    // The bone must lie below the ragdoll, as reaching it is what ends the walk.
    std::string PathOf(const engine::GameObject* bone) const
    {
        std::string path = bone->Name();
        for (const engine::Transform* up = bone->GetTransform()->Parent(); up != ragdoll->GetTransform();
             up = up->Parent()) {
            path = up->GetGameObject()->Name() + "/" + path;
        }
        return path;
    }

    // Hips, spine, chest, a left arm of three bones, a right hand and two legs of three.
    void BuildHumanoid()
    {
        using B = engine::HumanBodyBones;
        // The right hand hangs straight from the chest with no arm bones between, so the two sides
        // differ on purpose of the table: one full arm, one bare hand.
        Build({{"Hips", "", {0, 5, 0}, B::Hips},
               {"Spine", "Hips", {0, 6, 0}, B::Spine},
               {"Chest", "Spine", {0, 7, 0}, B::Chest},
               {"LeftUpperArm", "Chest", {-1, 7, 0}, B::LeftUpperArm},
               {"LeftLowerArm", "LeftUpperArm", {-2, 7, 0}, B::LeftLowerArm},
               {"LeftHand", "LeftLowerArm", {-3, 7, 0}, B::LeftHand},
               {"RightHand", "Chest", {1, 7, 0}, B::RightHand},
               {"LeftUpperLeg", "Hips", {-0.5f, 4, 0}, B::LeftUpperLeg},
               {"LeftLowerLeg", "LeftUpperLeg", {-0.5f, 3, 0}, B::LeftLowerLeg},
               {"LeftFoot", "LeftLowerLeg", {-0.5f, 2, 0}, B::LeftFoot},
               {"RightUpperLeg", "Hips", {0.5f, 4, 0}, B::RightUpperLeg},
               {"RightLowerLeg", "RightUpperLeg", {0.5f, 3, 0}, B::RightLowerLeg},
               {"RightFoot", "RightLowerLeg", {0.5f, 2, 0}, B::RightFoot}});
    }

    // Three bones hanging one below the other.
    void BuildChain()
    {
        using B = engine::HumanBodyBones;
        // The bones are one unit apart, and the first row's empty parent ties Root to the anchor
        // at y = 6.
        Build({{"Root", "", {0, 5, 0}, B::Hips},
               {"Upper", "Root", {0, 4, 0}, B::Spine},
               {"Lower", "Upper", {0, 3, 0}, B::Chest}});
    }
};

} // namespace ragdoll_test
