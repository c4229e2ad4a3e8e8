/*
 * Checks what happens when something enters the deadly trigger box under a stage: a living fighter
 * dies by falling and leaves one splash, a dead one keeps its earlier death, and a treasure box
 * breaks. The first two tests let physics produce the contact, while the last one calls the
 * handler by hand with chosen colliders. Splashes are spawned as children of the stage, so they
 * are counted there by name. The order in which fighter, kill and bounds are set up decides which
 * contact comes first.
 */
#include "game/fighters/DeadBounds.h"

#include <gtest/gtest.h>

#include "BodiedFighterRig.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "game/behaviours/ParticleController.h"
#include "game/fighters/GimmickTreasureBox.h"
#include "game/flow/StageController.h"

using engine::Ref;
using engine::Vector3;
using Game::CharacterSideType;
using Game::DeadBounds;
using Game::DeadCauserType;

namespace {

// Bounds below a stage: a trigger box across the fighters' lowest bone (y 5 for a spine at
// y 6), with a splash template and its height anchor at y 4.5.
class DeadBoundsTest : public fighter_test::BodiedFighterRigTest {
protected:
    DeadBounds* Bounds(const Vector3& center, const Vector3& size = {20, 0.4f, 2})
    {
        auto* splash = engine::GameObject::Create("Splash")->AddComponent<engine::ParticleSystem>();
        // The template mustn't start playing by itself; only its spawned copies are of interest.
        splash->main.playOnAwake = false;
        splash->main.duration = 10.0f;
        splash->GetGameObject()->AddComponent<engine::ParticleSystemRenderer>();
        auto* splashController = splash->GetGameObject()->AddComponent<Utilities::ParticleController>();
        engine::Transform* anchor = engine::GameObject::Create("Water", stage_->GetTransform())->GetTransform();
        anchor->SetPosition({0, 4.5f, 0});

        engine::GameObject* object = engine::GameObject::Create("Fall", stage_->GetTransform());
        // The object stays inactive until its fields are filled in, so the component doesn't wake
        // up with an empty splash template or anchor.
        object->SetActive(false);
        DeadBounds* bounds = TriggerBox<DeadBounds>("Fall", center, size, object->GetTransform());
        Field<Ref<Utilities::ParticleController>>(*bounds, "_onEnterParticleControllerPrefab") = splashController;
        Field<Ref<engine::Transform>>(*bounds, "_spawnParticleHeightAnchor") = anchor;
        object->SetActive(true);
        return bounds;
    }

    // Copies carry the "(Clone)" suffix, which keeps the template and the stage's other children,
    // the anchor and the bounds, out of the count.
    int Splashes() const { return CountChildren("Splash(Clone)"); }

    int CountChildren(const std::string& name) const
    {
        int count = 0;
        for (int i = 0; i < stage_->GetTransform()->ChildCount(); ++i) {
            count += stage_->GetTransform()->GetChild(i)->GetGameObject()->Name() == name ? 1 : 0;
        }
        return count;
    }

    // The initializer runs when the fixture is constructed, so the stage exists before SetUp and
    // is there for Bounds to attach to.
    Game::StageController* stage_ = engine::GameObject::Create("Stage")->AddComponent<Game::StageController>();
};

TEST_F(DeadBoundsTest, AFighterWhoseBodyEntersDiesByFallingWithoutAKillerAndOneSplash)
{
    fighter_test::TestCharacter* fighter = AddBodiedFighter("Faller", CharacterSideType::Enemy, {2, 6, 0});
    // The default height of 0.4 makes the box span y 4.8 to 5.2, which covers the lowest bone at y
    // 5 but not the spine at y 6.
    DeadBounds* bounds = Bounds({0, 5, 0});
    RunFrames(2);
    EXPECT_EQ(bounds->BoundsTriggerType(), Game::TriggerBounds::TriggerType::Dead);
    EXPECT_TRUE(fighter->IsDead());
    EXPECT_EQ(fighter->DeadCauser(), DeadCauserType::FallingToDeath);
    EXPECT_EQ(fighter->DeadCauserCharacter(), nullptr);
    // The death sheds every part, so the parts entering after the first are debris.
    ASSERT_EQ(Splashes(), 1);
    // The anchor and the bounds were attached earlier, so the last child is the splash that has
    // just been spawned.
    const engine::Transform* splash = stage_->GetTransform()->GetChild(stage_->GetTransform()->ChildCount() - 1);
    const Vector3 spine = fighter->SpinePosition();
    // The splash takes its x from the spine but its height from the anchor. The wider tolerance on
    // x leaves room for the body to move after the contact.
    EXPECT_NEAR(splash->Position().x, spine.x, 0.05f);
    EXPECT_NEAR(splash->Position().y, 4.5f, 1e-4f);
    // The splash grows with the fighter: a relative scale of 1 gives a splash of scale 2.
    const float grown = 1.0f + fighter->RelativeScaleWithDefault();
    EXPECT_NEAR(splash->LocalScale().x, grown, 1e-4f);
}

TEST_F(DeadBoundsTest, AFighterKilledBeforeItFallsKeepsItsDeath)
{
    fighter_test::TestCharacter* fighter = AddBodiedFighter("Fallen", CharacterSideType::Enemy, {2, 6, 0});
    RunFrames(1);
    fighter->Kill(DeadCauserType::ZeroHitPoint);
    const float deadTime = fighter->DeadTime();
    // Time passes between the death and the contact, so a second kill would show up as a changed
    // death time.
    RunFrames(3);
    // Created only now, so that the body is already dead at the first contact; bounds present from
    // the start could have killed it first.
    Bounds({0, 5, 0});
    RunFrames(2);
    EXPECT_EQ(fighter->DeadTime(), deadTime);
    EXPECT_EQ(fighter->DeadCauser(), DeadCauserType::ZeroHitPoint);
    EXPECT_EQ(Splashes(), 0);
}

TEST_F(DeadBoundsTest, WhatEntersIsJudgedByItsKind)
{
    // Debris and a body-mode fighter's joint, a joint of a fighter with part colliders, and a
    // treasure box.
    DeadBounds* bounds = Bounds({0, -50, 0});
    engine::Collider* own = bounds->GetComponent<engine::Collider>();

    fighter_test::TestCharacter* shed = AddBodiedFighter("Shed", CharacterSideType::Enemy, {0, 6, 0});
    Part("Upper0")->Destruct(nullptr);
    bounds->OnTriggerEnterHandler(Part("Upper0")->GetComponent<engine::Collider>(), own);
    EXPECT_FALSE(shed->IsDead());
    // This fighter is judged by its part colliders, so a joint entering the bounds doesn't count
    // as its body.
    bounds->OnTriggerEnterHandler(Bone("Lower")->GetComponent<engine::Collider>(), own);
    EXPECT_FALSE(shed->IsDead());

    fighter_test::TestCharacter* ragdollOnly =
        AddBodiedFighter("Body", CharacterSideType::Enemy, {6, 6, 0}, Game::CharacterHitMode::Body);
    // Bone now finds the joint of the fighter added last. In body mode there are no part colliders
    // to judge by, so the joint stands for the whole fighter and kills it.
    bounds->OnTriggerEnterHandler(Bone("Lower")->GetComponent<engine::Collider>(), own);
    EXPECT_TRUE(ragdollOnly->IsDead());
    EXPECT_EQ(ragdollOnly->DeadCauser(), DeadCauserType::FallingToDeath);

    engine::GameObject* boxObject = engine::GameObject::Create("Treasure");
    auto* boxCollider = boxObject->AddComponent<engine::BoxCollider>();
    boxObject->AddComponent<Game::GimmickBounds>();
    auto* box = boxObject->AddComponent<Game::GimmickTreasureBox>();
    box->Initialize(nullptr);
    // A treasure box is broken by the same handler, with no fighter involved.
    bounds->OnTriggerEnterHandler(boxCollider, own);
    EXPECT_TRUE(box->IsBroken());
}

} // namespace
