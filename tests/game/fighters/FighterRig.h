/*
 * Builds complete fighters for tests without a scene and moves them in a fixed order. AddFighter
 * is the way in: it builds a body, wraps it in a voxel ragdoll, creates the fighter beneath it,
 * wires the fighter's fields by name and initializes it. A test fighter also joins the list that
 * the stepper walks while RunFrames drives the loop. The lookup by bone name holds just the newest
 * body, so wiring has to follow building at once. Tests set the shared argument objects before
 * they add a fighter.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerNames.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "game/behaviours/CollisionEvents/TriggerEnterEventHandlerBroadcast.h"
#include "game/behaviours/CollisionEvents/TriggerExitEventHandlerBroadcast.h"
#include "game/behaviours/HumanoidIKController.h"
#include "game/behaviours/LineMover.h"
#include "game/behaviours/LineMoverArgs.h"
#include "game/behaviours/LineRendererController.h"
#include "game/fighters/CharacterArgs.h"
#include "game/fighters/CharacterHitStopData.h"
#include "game/fighters/CharacterNockBackData.h"
#include "game/fighters/CharacterView.h"
#include "game/fighters/CharacterWeaponManager.h"
#include "game/fighters/IKTargetController.h"
#include "game/fighters/WeaponDataScriptableObject.h"
#include "game/progression/ReinforcementDataScriptableObject.h"
#include "game/fighters/TestCharacter.h"
#include "game/voxel/DestructibleVoxelRagdollArgs.h"
#include "game/behaviours/LineView.h"
#include "game/voxel/VoxelRagdollRig.h"

namespace fighter_test {

// Fighters built in code on the voxel ragdoll rig: each a chain Root > Upper > Lower hung from
// its own anchor (Upper is the spine, Lower the weapon hand, Lower's voxel bone the head bone),
// a test fighter beside it with three line movers, four IK targets, a weapon manager (armed
// only from weaponData), a view and a bounds trigger. A stepper steps them as their owners do:
// per physics step the world, then each fighter; per frame each fighter. Frames are one physics
// step long.
class FighterRigTest : public voxel_ragdoll_test::VoxelRagdollTest {
protected:
    // Serves as the physics step in SetUp and as the frame length in RunFrames. The two must stay
    // equal, or a frame no longer holds exactly one step.
    static constexpr float kStep = 0.02f;

    // Initialize passes this same object to each fighter, so they share one set of values.
    std::shared_ptr<Game::CharacterArgs> characterArgs = std::make_shared<Game::CharacterArgs>();
    // Handed to every fighter initialized from now on; none by default.
    std::shared_ptr<Game::WeaponDataScriptableObject> weaponData;
    std::shared_ptr<Game::ReinforcementDataScriptableObject> reinforcementData;
    // Bare pointers in the order of adding, which is also the order of stepping. The stepper reads
    // this very list, so a fighter that a test destroys must leave it before the next frame.
    std::vector<TestCharacter*> fighters;

    void SetUp() override
    {
        VoxelRagdollTest::SetUp();
        engine::LayerNames::SetName(10, TestCharacter::CHARACTER_BOUNDS);
        engine::Time::SetFixedStep(kStep);
        // The stepper calls Simulate itself; with automatic simulation left on, the world would be
        // stepped twice. The setting is static and outlives the test, so TearDown turns it back
        // on.
        engine::Physics::SetAutoSimulation(false);
        characterArgs->CharacterHitStopData = std::make_shared<Game::CharacterHitStopData>();
        characterArgs->CharacterNockBackData = std::make_shared<Game::CharacterNockBackData>();
        characterArgs->LineMoverArgs = std::make_shared<Game::LineMoverArgs>();
        characterArgs->ResolveOverlapClampAreaMin = engine::Vector3(-100, -100, -100);
        characterArgs->ResolveOverlapClampAreaMax = engine::Vector3(100, 100, 100);
        controller_.reset(dynamic_cast<engine::AnimatorController*>(
            engine::DataAsset::Read(R"({"type": "engine::AnimatorController", "layers": [{"states": [
                {"name": "Idle", "loop": true}, {"name": "Damage"}]}]})",
                                    "Fighter.json", nullptr)
                .release()));
        loop.AnimationHook().Subscribe([] { engine::Animator::EvaluateAll(engine::Time::DeltaTime()); });
        stepper_ = engine::GameObject::Create("Stepper")->AddComponent<Stepper>();
        // The stepper gets the list's address rather than a copy, so fighters added later are
        // stepped too.
        stepper_->fighters = &fighters;
    }

    void TearDown() override
    {
        engine::Physics::SetAutoSimulation(true);
        VoxelRagdollTest::TearDown();
    }

    Game::CharacterNockBackData& NockBack() const { return *characterArgs->CharacterNockBackData; }
    static engine::Animator& AnimatorOf(const TestCharacter& fighter)
    {
        return *fighter.ControlDestructibleVoxelRagdoll()->Animator();
    }

    // A fighter whose spine stands at `spine`. Only test fighters are stepped by the stepper;
    // a fighter of another type is stepped by its participant.
    template <class T = TestCharacter>
    T* AddFighter(const std::string& name, Game::CharacterSideType side, const engine::Vector3& spine,
                              bool initialize = true)
    {
        // BuildBodyAt puts Upper 4 above its offset, so taking 4 off lands the spine on the
        // requested point. For a spine at (0, 6, 0) the offset is (0, 2, 0), which gives Root at y
        // 7, Upper at 6 and Lower at 5.
        BuildBodyAt(spine - engine::Vector3(0, 4, 0));
        BuildVoxelRagdoll();
        engine::GameObject* root = voxelRagdoll->GetGameObject();
        root->SetName(name);
        Field<engine::Ref<engine::Rigidbody>>(*voxelRagdoll, "_spineRigidbody") =
            Bone("Upper")->GetComponent<engine::Rigidbody>();
        Field<engine::Ref<engine::Rigidbody>>(*voxelRagdoll, "_rightHandRigidbody") =
            Bone("Lower")->GetComponent<engine::Rigidbody>();
        animator->SetController(controller_.get());

        engine::GameObject* object = engine::GameObject::Create("Character", root->GetTransform());
        // Inactive while its components are added and wired, so that the fighter becomes active
        // with its references already set.
        object->SetActive(false);
        auto* fighter = object->AddComponent<T>();
        WireFighter(*fighter, *object, name);
        object->SetActive(true);
        // The match is exact: a class derived from TestCharacter is not listed either and needs
        // stepping of its own.
        if constexpr (std::is_same_v<T, TestCharacter>) {
            fighters.push_back(fighter);
        }
        // A test fighter is on the list by now even when this is skipped. A test that passes false
        // should call Initialize itself before it runs frames.
        if (initialize) {
            Initialize(*fighter, side);
        }
        return fighter;
    }

    // Fills a new argument block on each call. weaponData and reinforcementData are read at this
    // moment, so a test sets them before adding the fighter; pointing them at other data later
    // changes nothing for fighters already initialized.
    void Initialize(Game::CharacterBase& fighter, Game::CharacterSideType side) const
    {
        Game::CharacterBase::CharacterBaseArgs args;
        args.CharacterSideType = side;
        args.CharacterArgs = characterArgs;
        args.DestructibleVoxelRagdollArgs = std::make_shared<Game::DestructibleVoxelRagdollArgs>();
        args.DestructibleVoxelRagdollArgs->ReinforcementRateMultiplier = 1.0;
        args.DestructibleVoxelRagdollArgs->UsePartsCollider = false;
        args.WeaponDataScriptableObject = weaponData;
        args.ReinforcementDataScriptableObject = reinforcementData;
        fighter.Initialize(args);
    }

    // The body dies by its own rule, as when its voxels run out.
    static void KillBody(TestCharacter& fighter) { fighter.ControlDestructibleVoxelRagdoll()->SetNeedsDead(true); }

    // Fifty frames cover 50 x 0.02 = 1 s of game time.
    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame(kStep);
        }
    }

    // Drops every fighter built so far.
    void Clear()
    {
        // The fighter's object hangs under the voxel ragdoll's object, so destroying that parent
        // removes the fighter along with its body.
        for (TestCharacter* fighter : fighters) {
            engine::DestroyImmediate(fighter->GetTransform()->Parent()->GetGameObject());
        }
        // The pointers are dead from here on. Emptying the list keeps the stepper from calling
        // them in the next frame.
        fighters.clear();
        engine::DestroyImmediate(ragdoll);
        engine::DestroyImmediate(anchor->GetGameObject());
    }

private:
    class Stepper : public engine::Behaviour {
    public:
        std::vector<TestCharacter*>* fighters = nullptr;

    protected:
        void FixedUpdate() override
        {
            // The world moves first, so the fighters act on the poses of this step and not on
            // those of the step before.
            engine::PhysicsScene::Default().Simulate(engine::Time::FixedStep());
            // Built anew for each step, so fighters added or dropped between steps are taken into
            // account. Each fighter receives the same full list, itself included.
            const Game::CharacterBase::CharacterList all(fighters->begin(), fighters->end());
            for (TestCharacter* fighter : *fighters) {
                fighter->ManualFixedUpdate(all);
            }
        }
        void Update() override
        {
            const Game::CharacterBase::CharacterList all(fighters->begin(), fighters->end());
            for (TestCharacter* fighter : *fighters) {
                fighter->ManualUpdate(all);
            }
        }
    };

    // The rig's chain and body, moved by `offset`.
    void BuildBodyAt(const engine::Vector3& offset)
    {
        // Each body uses the same three bone names, so the entries of the previous one have to go.
        // Afterwards voxelBones leads to the newest body, and earlier fighters are reached through
        // their own pointers.
        bones.clear();
        voxelBones.clear();
        using B = engine::HumanBodyBones;
        Build({{"Root", "", offset + engine::Vector3(0, 5, 0), B::Hips},
               {"Upper", "Root", offset + engine::Vector3(0, 4, 0), B::Spine},
               {"Lower", "Upper", offset + engine::Vector3(0, 3, 0), B::Chest}});
        const std::string names[] = {"Root", "Upper", "Lower"};
        // Carries the previous bone through the loop, so the voxel bones form the same chain as
        // the transforms: Root gets Upper as its child, and Upper gets Lower. It is null for Root,
        // which has no parent.
        Game::DestructibleVoxelBone* parent = nullptr;
        for (const std::string& boneName : names) {
            auto* bone = Bone(boneName)->AddComponent<Game::DestructibleVoxelBone>();
            if (parent != nullptr) {
                parent->AddChildBone(bone);
            }
            // Three parts per bone, numbered 0 to 2, make nine parts per body.
            for (int k = 0; k < 3; ++k) {
                AddPart(bone, k);
            }
            Field<engine::Ref<Game::DestructibleVoxelBone>>(*Joint(boneName), "_destructibleVoxelBone") = bone;
            voxelBones[boneName] = bone;
            parent = bone;
        }
        body = ragdoll->AddComponent<Game::DestructibleVoxelSkinnedMesh>();
        engine::GameObject* drawn = engine::GameObject::Create("Drawn", ragdoll->GetTransform());
        renderer = drawn->AddComponent<engine::SkinnedMeshRenderer>();
        renderer->SetSharedMaterial(material);
        view = drawn->AddComponent<Game::DestructibleVoxelMeshView>();
        Field<engine::Ref<engine::SkinnedMeshRenderer>>(*body, "_dynamicRenderer") = renderer;
        Field<engine::Ref<Game::DestructibleVoxelMeshView>>(*body, "_meshView") = view;
        // Starts from an empty set, so nothing entered for an earlier body carries over into the
        // naming of this one.
        attributes = {};
        voxel_ragdoll_test::NameEveryBone(attributes, voxelBones["Root"]);
        partsAttributes.TagName = Game::DestructibleVoxelParts::DEFAULT_TAG_NAME;
        // Keeps the parts on a layer apart from the bounds triggers, which use layer 10.
        partsAttributes.LayerId = 9;
    }

    template <class T>
    static T* Child(engine::GameObject& parent, const std::string& name)
    {
        return engine::GameObject::Create(name, parent.GetTransform())->AddComponent<T>();
    }

    // Sets the references a fighter needs by writing to its fields by name, so a field renamed in
    // the fighter must be renamed here too. It reads voxelRagdoll, animator and voxelBones, which
    // describe the body just built, and therefore has to run before the next body is begun.
    void WireFighter(Game::CharacterBase& fighter, engine::GameObject& object, const std::string& name)
    {
        Field<engine::Ref<Game::DestructibleVoxelRagdoll>>(fighter, "_destructibleVoxelRagdoll") = voxelRagdoll;
        auto* weapons = object.AddComponent<Game::CharacterWeaponManager>();
        Field<engine::Ref<Game::CharacterWeaponManager>>(fighter, "_characterWeaponManager") = weapons;
        Field<engine::Ref<Game::HumanoidIKController>>(fighter, "_humanoidIKController") =
            animator->GetGameObject()->AddComponent<Game::HumanoidIKController>();
        for (const char* limb : {"_leftHandIKTargetController", "_rightHandIKTargetController",
                                 "_leftFootIKTargetController", "_rightFootIKTargetController"}) {
            // The limb string is both the name of the child object and the name of the fighter's
            // field that refers to it. Source and goal are separate transforms, so a test can move
            // one without the other.
            auto* target = Child<Game::IKTargetController>(object, limb);
            Field<engine::Ref<engine::Transform>>(*target, "_chaseSource") =
                engine::GameObject::Create("Source", target->GetTransform())->GetTransform();
            Field<engine::Ref<engine::Transform>>(*target, "_chaseTarget") =
                engine::GameObject::Create("Goal", target->GetTransform())->GetTransform();
            Field<engine::Ref<Game::IKTargetController>>(fighter, limb) = target;
        }
        auto* characterView = object.AddComponent<Game::CharacterView>();
        Field<engine::Ref<Game::DestructibleVoxelRagdoll>>(*characterView, "_destructibleVoxelRagdoll") = voxelRagdoll;
        Field<engine::Ref<Game::CharacterView>>(fighter, "_characterView") = characterView;
        for (const char* mover : {"_spineLineMover", "_weaponLineMover", "_invalidInputVisualizerLineMover"}) {
            auto* lineMover = Child<Game::LineMover>(object, mover);
            lineMover->SetLineRendererController(behaviours_test::LineView(false).controller);
            Field<engine::Ref<Game::LineMover>>(fighter, mover) = lineMover;
        }
        Field<engine::Ref<Game::DestructibleVoxelBone>>(fighter, "_headVoxelBone") = voxelBones["Lower"];
        Field<engine::Ref<engine::Transform>>(fighter, "_headSpawnAnchor") =
            engine::GameObject::Create("HeadAnchor", Bone("Lower")->GetTransform())->GetTransform();
        Field<std::vector<engine::Ref<Game::DestructibleVoxelBone>>>(fighter, "_chestBones") = {voxelBones["Upper"]};
        // On the fighter's object, so the fighter is found above it; placed at the spine.
        engine::GameObject* bounds = engine::GameObject::Create(name + "Bounds", object.GetTransform());
        bounds->GetTransform()->SetPosition(Bone("Upper")->GetTransform()->Position());
        bounds->SetLayer(10);
        // A kinematic body takes part in trigger events but is not pulled away by gravity or
        // pushed by contacts.
        bounds->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* trigger = bounds->AddComponent<engine::SphereCollider>();
        // With a radius of 2 on both sides, the bounds of two fighters overlap once their spines
        // are less than 4 apart.
        trigger->SetRadius(2.0f);
        trigger->SetIsTrigger(true);
        Field<engine::Ref<Game::TriggerEnterEventHandlerBroadcast>>(fighter,
                                                                    "_characterBoundsTriggerEnterHandlersBroadcast") =
            bounds->AddComponent<Game::TriggerEnterEventHandlerBroadcast>();
        Field<engine::Ref<Game::TriggerExitEventHandlerBroadcast>>(fighter,
                                                                   "_characterBoundsTriggerExitHandlersBroadcast") =
            bounds->AddComponent<Game::TriggerExitEventHandlerBroadcast>();
    }

    // Owns the controller. The animators receive just the bare pointer, so it must outlive their
    // last evaluation.
    std::unique_ptr<engine::AnimatorController> controller_;
    Stepper* stepper_ = nullptr;
};

} // namespace fighter_test
