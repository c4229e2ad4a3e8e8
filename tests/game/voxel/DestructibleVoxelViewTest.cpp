/*
 * Checks what the visual side of destructible voxels writes to materials, particle systems and a
 * shaker. The material tests call static update functions or drive a mesh view by hand through
 * ManualUpdate, then read the properties back from the shared material. The remaining tests cover
 * limits: a particle component without a system, a negative radius, and a shake type that must
 * have no effect.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneTest.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/voxel/DestructibleVoxelColoringData.h"
#include "game/voxel/DestructibleVoxelMeshView.h"
#include "game/voxel/DestructibleVoxelParticle.h"
#include "game/voxel/DestructibleVoxelRagdollPartsView.h"
#include "game/voxel/DestructibleVoxelRagdollView.h"
#include "game/voxel/VoxelFixture.h"

using Game::DestructibleVoxelColoringData;
using Game::DestructibleVoxelMeshView;
using Game::DestructibleVoxelParticle;
using voxel_test::FieldOf;

namespace {

class DestructibleVoxelViewTest : public scene_test::SceneTest {
protected:
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Unlit/Color");
    // Each slot has its own colour, so a value written to the wrong property is noticed. The base
    // colour is half transparent on purpose: the override map has to come out opaque all the same.
    const DestructibleVoxelColoringData colours{engine::Color(0.2f, 0.4f, 0.6f, 0.5f),
                                                engine::Color(1, 0, 0),
                                                engine::Color(0, 1, 0),
                                                engine::Color(0, 0, 1),
                                                nullptr,
                                                false,
                                                {}};
};

TEST_F(DestructibleVoxelViewTest, DamageViewWritesOnlyTheHitPointRate)
{
    Game::DestructibleVoxelRagdollPartsView::UpdateDamageView(*material, 0.25f);
    EXPECT_EQ(0.25f, material->GetFloat("_HitPointRate"));
    // Counted before the shock view runs, since that call adds properties of its own to the same
    // material.
    EXPECT_EQ(1u, material->Values().size());
    Game::DestructibleVoxelRagdollPartsView::UpdateReceiveDamageShockView(*material, engine::Color(1, 0, 0), 0.5f);
    EXPECT_EQ(engine::Color(1, 0, 0), material->GetColor("_ReceiveDamageShockEmissionColor"));
    EXPECT_EQ(0.5f, material->GetFloat("_ReceiveDamageShockEmissionRate"));
}

TEST_F(DestructibleVoxelViewTest, MeshViewWritesNothingUntilItHasBothMaterialAndColours)
{
    auto* view = engine::GameObject::Create("View")->AddComponent<DestructibleVoxelMeshView>();
    // The first update has neither material nor colours, the second only the material. Both must
    // pass without writing a property.
    view->ManualUpdate();
    view->TryCacheMaterial(material);
    view->ManualUpdate();
    EXPECT_TRUE(material->Values().empty());

    // With the colours in place both conditions hold, and the next update writes.
    view->Initialize(colours);
    view->ManualUpdate();
    EXPECT_EQ(engine::Color(0.2f, 0.4f, 0.6f, 0.5f), material->GetColor("_BaseColor"));
    EXPECT_EQ(engine::Color(0, 0, 1), material->GetColor("_SecondaryInnerColor"));
    EXPECT_FALSE(material->HasProperty("_BaseColorMap")) << "no map without the override";
}

TEST_F(DestructibleVoxelViewTest, TheOverrideBuildsAnOpaqueEightByEightMapOfTheBaseColour)
{
    auto* view = engine::GameObject::Create("View")->AddComponent<DestructibleVoxelMeshView>();
    view->SetOverrideColorMap(true);
    view->TryCacheMaterial(material);
    view->Initialize(colours);
    view->ManualUpdate();
    const std::shared_ptr<engine::Texture> map = material->GetTexture("_BaseColorMap");
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(8, map->Width());
    EXPECT_EQ(8, map->Height());
    // The last pixel in both directions, so the fill has to reach the far corner of the map.
    const engine::Color pixel = map->GetPixel(7, 7);
    // One step of an 8-bit channel is allowed for rounding; 0.6 corresponds to 153 of 255.
    EXPECT_NEAR(0.6f, pixel.b, 1.0f / 255);
    // The base colour's alpha is 0.5, so this 1 does not come from the colour data.
    EXPECT_EQ(1.0f, pixel.a);
    view->Dispose();
    // The local pointer still holds the texture, so this checks only that the view has dropped its
    // own reference.
    EXPECT_EQ(nullptr, view->BaseColorMap());
}

TEST_F(DestructibleVoxelViewTest, AParticleWithoutASystemIsInvalidAndANegativeRadiusKeepsTheShape)
{
    auto* empty = engine::GameObject::Create("Empty")->AddComponent<DestructibleVoxelParticle>();
    EXPECT_FALSE(empty->IsValid());
    // The -1 tells a missing system from one that merely has no particles, which would be 0.
    EXPECT_EQ(-1, empty->particleCount());

    engine::GameObject* object = engine::GameObject::Create("Burst");
    auto* system = object->AddComponent<engine::ParticleSystem>();
    // Without this the system could already be playing, and the IsPlaying check would say nothing
    // about Emit.
    system->main.playOnAwake = false;
    // The radius is set before the particle component is added, which then reports 0.7 as its
    // default.
    system->shape.radius = 0.7f;
    auto* particle = object->AddComponent<DestructibleVoxelParticle>();
    EXPECT_EQ(0.7f, particle->DefaultRadius());
    Game::DestructibleVoxelParticleParams params(engine::Vector3(1, 2, 3));
    params.OverrideStartColorEnabled = true;
    params.StartColor = engine::MinMaxGradient(engine::Color(1, 0, 0));
    particle->Emit(params, -1.0f, true);
    // A radius of -1 means the shape is left as it is; the later call with 2 does replace it.
    EXPECT_EQ(0.7f, system->shape.radius);
    EXPECT_EQ(engine::Vector3(1, 2, 3), object->GetTransform()->Position());
    EXPECT_TRUE(particle->IsPlaying());
    EXPECT_EQ(1, particle->particleCount());
    particle->Emit(Game::DestructibleVoxelParticleParams(), 2.0f, false);
    EXPECT_EQ(2.0f, system->shape.radius);
}

TEST_F(DestructibleVoxelViewTest, OnlyWeakAndStrongShakesMoveTheSpine)
{
    engine::GameObject* object = engine::GameObject::Create("Ragdoll");
    auto* shaker = engine::GameObject::Create("Spine", object->GetTransform())
                       ->AddComponent<Utilities::ObjectShakeAnimation>();
    auto* view = object->AddComponent<Game::DestructibleVoxelRagdollView>();
    FieldOf<engine::Ref<Utilities::ObjectShakeAnimation>>(*view, "_spineViewShaker") = shaker;
    Utilities::ObjectShakeAnimation::Args args;
    args.ShakeDataList = {{Utilities::ObjectShakeType::Weak}, {Utilities::ObjectShakeType::Strong}};
    view->Initialize(&args);
    // The value 2 has no entry in the shake list. The same push with Strong follows, so only the
    // type can make the difference.
    view->ShakeBody(static_cast<Utilities::ObjectShakeType>(2), engine::Vector3(1, 0, 0), 1.0f);
    EXPECT_FALSE(shaker->IsShaking());
    view->ShakeBody(Utilities::ObjectShakeType::Strong, engine::Vector3(1, 0, 0), 1.0f);
    EXPECT_TRUE(shaker->IsShaking());
}

} // namespace
