/*
 * Builds a skinned voxel body on a physical ragdoll chain for tests, with no assets involved.
 * BuildBody creates the chain, the bones, the parts and the renderer; BuildVoxelRagdoll can then
 * add the fighter-side components over them. Neither initializes the body, so tests adjust the
 * settings in between and call InitializeBody or let a component do it. Log lines are captured
 * while a test runs, and Frame drives the shared clock.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/behaviours/ObjectShakeAnimation.h"
#include "game/utilities/LoggerProxy.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollRig.h"
#include "game/voxel/DestructibleVoxelBone.h"
#include "game/voxel/DestructibleVoxelMeshView.h"
#include "game/voxel/DestructibleVoxelParts.h"
#include "game/voxel/DestructibleVoxelRagdoll.h"
#include "game/voxel/DestructibleVoxelSkinnedMesh.h"

namespace voxel_ragdoll_test {

// A unit cube whose faces toward -x and +x are inner faces (where the neighbours sit), the others
// outer ones; uv2 runs 0..1 across each face so the voxel grid rim shows.
inline std::shared_ptr<engine::Mesh> VoxelCube()
{
    std::shared_ptr<engine::Mesh> cube = engine::PrimitiveMesh::Cube();
    std::vector<engine::Vector2> uv2;
    for (std::size_t i = 0; i < cube->Vertices().size(); ++i) {
        // A cube's normals have x of 1, -1 or 0, so the threshold of 0.5 picks out the two side
        // faces and leaves room for rounding.
        const bool inner = std::abs(cube->Normals()[i].x) > 0.5f;
        // Adding 2 moves v from 0..1 to 2..3, the range that marks an outer face; inner faces keep
        // their plain uv.
        uv2.push_back(cube->Uv()[i] + engine::Vector2(0.0f, inner ? 0.0f : 2.0f));
    }
    cube->SetUv2(std::move(uv2));
    return cube;
}

// Points all eleven named bones of the body settings at one bone.
inline void NameEveryBone(Game::DestructibleVoxelSkinnedMeshAttributes& attributes, Game::DestructibleVoxelBone* bone)
{
    using A = Game::DestructibleVoxelSkinnedMeshAttributes;
    // The eleven fields share one type, so a list of member pointers can fill them in a loop. A
    // bone field added to the settings has to be added here too.
    for (auto member : {&A::RootBone, &A::HipLBone, &A::HipRBone, &A::SpineBone, &A::ChestBone, &A::NeckBone,
                        &A::HeadBone, &A::RightScapulaBone, &A::RightShoulderBone, &A::RightElbowBone,
                        &A::RightHandBone}) {
        attributes.*member = bone;
    }
}

// A fighter's voxel body on a physical chain Root > Upper > Lower (bodies, joints, an active
// ragdoll): each bone object carries a voxel bone with a row of unit-cube parts along x, the
// chain's object "Ragdoll" the skinned body with its renderer and mesh view, and a voxel
// ragdoll with a body-view shaker. The eleven named bones all name the root bone.
class VoxelRagdollTest : public ragdoll_test::RagdollTest {
protected:
    engine::FrameLoop loop;
    double realTime = 0.0;
    Game::DestructibleVoxelSkinnedMesh* body = nullptr;
    engine::SkinnedMeshRenderer* renderer = nullptr;
    Game::DestructibleVoxelMeshView* view = nullptr;
    Game::DestructibleVoxelRagdoll* voxelRagdoll = nullptr;
    Utilities::ObjectShakeAnimation* shaker = nullptr;
    engine::Animator* animator = nullptr;
    // Keyed by "Root", "Upper" and "Lower"; filled by BuildBody and empty before it.
    std::map<std::string, Game::DestructibleVoxelBone*> voxelBones;
    // In bind-pose order.
    std::vector<Game::DestructibleVoxelParts*> parts;
    Game::DestructibleVoxelSkinnedMeshAttributes attributes;
    Game::DestructibleVoxelBoneAttributes boneAttributes;
    Game::DestructibleVoxelPartsAttributes partsAttributes;
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Voxel/Body");
    std::vector<std::string> log;

    void SetUp() override
    {
        RagdollTest::SetUp();
        engine::LayerNames::SetName(9, "DestructibleVoxelPartMesh");
        engine::Time::SetMaximumFrameStep(1.0f);
        // The sink captures this fixture, so it must not outlive the test; TearDown clears it
        // before the base class takes the scene down.
        Utilities::LoggerProxy::TestSink = [this](engine::LogType, std::string_view text) {
            log.emplace_back(text);
        };
    }

    void TearDown() override
    {
        Utilities::LoggerProxy::TestSink = nullptr;
        RagdollTest::TearDown();
    }

    // Takes the number of parts for Root, Upper and Lower in that order and reads three entries,
    // so a shorter list would be read past its end. It also writes the tag and layer into
    // partsAttributes, which is why a test that wants another tag sets it after this call, as the
    // enemy test does.
    void BuildBody(const std::vector<int>& partsPerBone = {3, 3, 3})
    {
        // Comes first, since the chain supplies the bone objects looked up below and the ragdoll
        // object that carries the body.
        BuildChain();
        const std::string names[] = {"Root", "Upper", "Lower"};
        Game::DestructibleVoxelBone* parent = nullptr;
        for (std::size_t i = 0; i < 3; ++i) {
            auto* bone = Bone(names[i])->AddComponent<Game::DestructibleVoxelBone>();
            // Root has no parent; Upper is linked under Root and Lower under Upper, following the
            // chain.
            if (parent != nullptr) {
                parent->AddChildBone(bone);
            }
            // Parts are added bone by bone, which fixes their order in the parts list. With {2, 1,
            // 1}, entries 0 and 1 belong to Root, 2 to Upper and 3 to Lower.
            for (int k = 0; k < partsPerBone[i]; ++k) {
                AddPart(bone, k);
            }
            voxelBones[names[i]] = bone;
            parent = bone;
        }
        body = ragdoll->AddComponent<Game::DestructibleVoxelSkinnedMesh>();
        // The renderer and mesh view sit on a child object, and the body reaches them through the
        // private references set below.
        engine::GameObject* drawn = engine::GameObject::Create("Drawn", ragdoll->GetTransform());
        renderer = drawn->AddComponent<engine::SkinnedMeshRenderer>();
        renderer->SetSharedMaterial(material);
        view = drawn->AddComponent<Game::DestructibleVoxelMeshView>();
        Field<engine::Ref<engine::SkinnedMeshRenderer>>(*body, "_dynamicRenderer") = renderer;
        Field<engine::Ref<Game::DestructibleVoxelMeshView>>(*body, "_meshView") = view;
        NameEveryBone(attributes, voxelBones["Root"]);
        partsAttributes.TagName = Game::DestructibleVoxelParts::DEFAULT_TAG_NAME;
        partsAttributes.LayerId = 9;
    }

    // The voxel ragdoll over the body and the chain's controller, with a shaker and an animator.
    void BuildVoxelRagdoll()
    {
        // Needs BuildBody to have run, because the body, the controller and the filled-in settings
        // are all wired into the new component here.
        engine::GameObject* fighter = engine::GameObject::Create("Fighter");
        voxelRagdoll = fighter->AddComponent<Game::DestructibleVoxelRagdoll>();
        engine::GameObject* shakeTarget = engine::GameObject::Create("ShakeTarget", fighter->GetTransform());
        shaker = fighter->AddComponent<Utilities::ObjectShakeAnimation>();
        Field<engine::Ref<engine::Transform>>(*shaker, "_targetTransform") = shakeTarget->GetTransform();
        animator = fighter->AddComponent<engine::Animator>();
        Field<engine::Ref<engine::Animator>>(*voxelRagdoll, "_animator") = animator;
        Field<engine::Ref<Game::DestructibleVoxelSkinnedMesh>>(*voxelRagdoll, "_destructibleVoxelSkinnedMesh") = body;
        Field<engine::Ref<ActiveRagdoll::ActiveRagdollController>>(*voxelRagdoll, "_activeRagdollController") =
            controller;
        Field<engine::Ref<Utilities::ObjectShakeAnimation>>(*voxelRagdoll, "_bodyViewShaker") = shaker;
        // This and the next assignment copy the settings, so later changes to the fixture's
        // attributes do not reach the voxel ragdoll.
        Field<Game::DestructibleVoxelSkinnedMeshAttributes>(*voxelRagdoll, "_destructibleVoxelSkinnedMeshAttributes") =
            attributes;
        Field<Game::DestructibleVoxelPartsAttributes>(*voxelRagdoll, "_destructibleVoxelPartsAttributes") =
            partsAttributes;
    }

    Game::DestructibleVoxelParts* AddPart(Game::DestructibleVoxelBone* bone, int index)
    {
        engine::GameObject* object =
            engine::GameObject::Create(bone->Name() + std::to_string(index), bone->GetTransform());
        // Shifts the row by one so that three parts sit at -1, 0 and 1 around the bone. A bone
        // with a single part has it at -1, not at its centre.
        object->GetTransform()->SetPosition(bone->GetTransform()->Position() +
                                            engine::Vector3(static_cast<float>(index) - 1.0f, 0, 0));
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(VoxelCube());
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        auto* part = object->AddComponent<Game::DestructibleVoxelParts>();
        part->SetVoxelBone(bone);
        Field<std::int32_t>(*part, "_voxelsCount") = 1;
        // Registers the part with its bone; the line after adds it to the fixture's own list,
        // whose order the tests index by.
        bone->VoxelParts.emplace_back(part);
        parts.push_back(part);
        return part;
    }

    // Passes pointers to the fixture's settings, so a test makes its changes before calling this.
    void InitializeBody() { body->Initialize(&attributes, &boneAttributes, &partsAttributes); }

    // Advances the clock and the scene's behaviours but makes no direct call to step the body.
    void Frame(double dt = 0.05)
    {
        realTime += dt;
        loop.RunFrame(dt, realTime);
    }

    // Matches a complete log line, not a part of one.
    bool Logged(const std::string& text) const { return std::find(log.begin(), log.end(), text) != log.end(); }
};

} // namespace voxel_ragdoll_test
