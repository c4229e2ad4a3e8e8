/*
 * Builds a small destructible body for tests without any asset: two nested bones, ten cube parts
 * and the settings they need. SetUp creates the objects but leaves them uninitialized, so a test
 * can change the attributes first and then call Initialize. After that Frame advances the clock by
 * one frame, and Run does so repeatedly while stepping the body by hand.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerNames.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/voxel/DestructibleVoxelBone.h"
#include "game/voxel/DestructibleVoxelMesh.h"
#include "game/voxel/DestructibleVoxelParts.h"

namespace voxel_test {

// SetUp registers this name for the index below, and the parts' settings carry the same index, so
// the two must stay paired.
inline constexpr const char* kPartsLayer = "DestructibleVoxelPartMesh";
inline constexpr int kPartsLayerIndex = 9;

// The base body with its one abstract step journaled.
class TestVoxelMesh : public Game::DestructibleVoxelMesh {
public:
    std::vector<Game::DestructibleVoxelParts*> tryDestructAllParts;

    // Records the part and does nothing else, so a test can see which parts the base class asked
    // about without further parts falling.
    void TryDestructAllParts(Game::DestructibleVoxelParts* part, const Game::DamageData* /*damageData*/) override
    {
        tryDestructAllParts.push_back(part);
    }
};

// Gives tests access to a private field by its registered name. The result refers to the field
// inside the record, so assigning to it changes the object; T has to be the field's declared type,
// engine::Ref included.
template <class T, class R>
T& FieldOf(R& record, std::string_view name)
{
    return engine::FieldList(record).Get<T>(name);
}

// A body of two bones (B under A, after A's parts) with five unit-cube parts each, one unit apart along x,
// not yet initialized; the clock runs in frames of the given length.
class VoxelTest : public scene_test::SceneTest {
protected:
    engine::FrameLoop loop;
    double realTime = 0.0;
    TestVoxelMesh* body = nullptr;
    Game::DestructibleVoxelBone* boneA = nullptr;
    Game::DestructibleVoxelBone* boneB = nullptr;
    std::vector<Game::DestructibleVoxelParts*> parts;
    Game::DestructibleVoxelPartsAttributes partsAttributes;
    Game::DestructibleVoxelMeshAttributesBase meshAttributes;
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Unlit/Color");

    void SetUp() override
    {
        SceneTest::SetUp();
        engine::LayerNames::SetName(kPartsLayerIndex, kPartsLayer);
        // Lets a test run frames of up to a second without the clock shortening them.
        engine::Time::SetMaximumFrameStep(1.0f);
        body = engine::GameObject::Create("Body")->AddComponent<TestVoxelMesh>();
        boneA = AddBone("BoneA", body->GetTransform());
        for (int i = 0; i < 10; ++i) {
            // Bone B is created just before part 5, so under bone A it comes after parts 0 to 4 in
            // child order; parts 5 to 9 then go to B.
            if (i == 5) {
                boneB = AddBone("BoneB", boneA->GetTransform());
                boneA->AddChildBone(boneB);
            }
            Game::DestructibleVoxelBone* bone = i < 5 ? boneA : boneB;
            parts.push_back(AddPart("Part" + std::to_string(i), bone, engine::Vector3(static_cast<float>(i), 0, 0)));
        }
        partsAttributes.TagName = Game::DestructibleVoxelParts::DEFAULT_TAG_NAME;
        partsAttributes.LayerId = kPartsLayerIndex;
    }

    static Game::DestructibleVoxelBone* AddBone(const std::string& name, engine::Transform* parent)
    {
        return engine::GameObject::Create(name, parent)->AddComponent<Game::DestructibleVoxelBone>();
    }

    Game::DestructibleVoxelParts* AddPart(const std::string& name, Game::DestructibleVoxelBone* bone,
                                          const engine::Vector3& position, int voxels = 1)
    {
        engine::GameObject* object = engine::GameObject::Create(name, bone->GetTransform());
        // Set after parenting and in world space, so the row stays one unit apart whichever bone
        // holds the part.
        object->GetTransform()->SetPosition(position);
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::PrimitiveMesh::Cube());
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        auto* part = object->AddComponent<Game::DestructibleVoxelParts>();
        part->SetVoxelBone(bone);
        FieldOf<std::int32_t>(*part, "_voxelsCount") = voxels;
        // The link runs both ways: the part knows its bone from SetVoxelBone, and the bone finds
        // the part through this list.
        bone->VoxelParts.emplace_back(part);
        return part;
    }

    // The bones first, as the skinned body does, then the parts.
    void Initialize()
    {
        const Game::DestructibleVoxelSkinnedMeshAttributes skinned;
        const Game::DestructibleVoxelBoneAttributes boneAttributes;
        boneA->Initialize(nullptr, skinned, boneAttributes);
        boneB->Initialize(nullptr, skinned, boneAttributes);
        // The body receives pointers to the fixture's own settings, so changes to them belong
        // before this call.
        body->Initialize(&meshAttributes, &partsAttributes, false);
        body->InitializeParts(nullptr);
    }

    void Frame(double dt)
    {
        // The loop takes the running total besides the frame length, so the total has to grow
        // before the frame runs.
        realTime += dt;
        loop.RunFrame(dt, realTime);
    }

    // Frames of dt, each stepping the body, until seconds have passed.
    void Run(double seconds, double dt = 0.05)
    {
        // The small margin absorbs rounding. Ten steps of 0.1 add up to 0.9999999999999999, and
        // without it Run(1.0, 0.1) would run an eleventh frame.
        for (double t = 0.0; t < seconds - 1e-9; t += dt) {
            Frame(dt);
            body->ManualUpdate();
        }
    }
};

} // namespace voxel_test
