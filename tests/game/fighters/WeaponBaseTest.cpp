/*
 * Checks how a weapon takes damage, enables its delayed colliders, describes contacts, reacts to a
 * broken hand joint, emits hit particles, shifts its view and is found from a collider object. The
 * usual path is to build a weapon with MakeWeapon, write its fields by name through FieldList, and
 * only then call Initialize and drive it by hand. Executors write to the journal shared through
 * the scene fixture, which shows which calls came and in what order. Tests that need a physics
 * root create it before Initialize, and the fixture keeps the registry so that it can be emptied
 * afterwards.
 */
#include "game/fighters/WeaponBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WeaponFixture.h"
#include "engine/core/Destroy.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "game/behaviours/ParticleController.h"
#include "engine/physics/FixedJoint.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/behaviours/FrameStepping.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/utilities/ServiceLocator.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using Game::WeaponBase;
using weapons_test::AllowedArgs;
using weapons_test::MakeWeapon;

namespace {

class WeaponBaseTest : public behaviours_test::FrameStepping {
protected:
    void TearDown() override
    {
        // Tests that never call PhysicsRoot() leave registry_ null and have nothing to clear. The
        // clear comes before the base tear-down, so the raw pointer is not used after it.
        if (registry_ != nullptr) {
            registry_->Clear();
        }
        FrameStepping::TearDown();
    }

    // A registered physics root.
    engine::Transform* PhysicsRoot()
    {
        registry_ = GameObject::Create("Registry")->AddComponent<Utilities::ServiceLocator>();
        // Starts from an empty registry, so the root registered below is its only entry.
        registry_->Clear();
        auto* root = GameObject::Create("PhysicsRoot")->AddComponent<Game::PhysicsRoot>();
        registry_->Register<Game::PhysicsRoot>(root, true);
        return root->GetTransform();
    }

    // A breakable weapon of 100 hit points: a renderer sharing material_, an intact mesh and
    // one fractured piece, and a break executor placed on it.
    WeaponBase* Breakable(bool breakableSelf)
    {
        // The 100 hit points are not set here; they are the weapon's own starting value, which a
        // test below reads back through HitPoint().
        WeaponBase* weapon = MakeWeapon<WeaponBase>("Axe");
        engine::FieldList fields(*weapon);
        GameObject* mesh = GameObject::Create("Mesh", weapon->GetTransform());
        auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(material_);
        GameObject* pieces = GameObject::Create("Pieces", weapon->GetTransform());
        GameObject* piece = GameObject::Create("Piece", pieces->GetTransform());
        piece->AddComponent<engine::BoxCollider>();
        // With gravity off, the piece is not pulled down once the weapon lets go of it.
        piece->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        auto* executor = GameObject::Create("OnBroken", weapon->GetTransform())
                             ->AddComponent<weapons_test::JournalExecutor>();
        // This flag is only half of the condition: the weapon takes damage when
        // WeaponArgs::BreakableEnabled is true as well.
        fields.Get<bool>("_isBreakableSelf") = breakableSelf;
        fields.Get<std::vector<Ref<engine::MeshRenderer>>>("_breakableMeshRenderers") = {renderer};
        fields.Get<Ref<GameObject>>("_defaultMeshRoot") = mesh;
        fields.Get<Ref<GameObject>>("_fracturedObjectsRoot") = pieces;
        fields.Get<std::vector<Ref<Game::ExecutorBehaviour>>>("_onBrokenExecutorBehavioursPlaced") = {executor};
        // Remembered for CrackRate(). A second call replaces it, so CrackRate() speaks of the
        // weapon made last.
        renderer_ = renderer;
        return weapon;
    }

    // A one-shot burst template, its object outside every root.
    static Utilities::ParticleController* HitEffect()
    {
        GameObject* object = GameObject::Create("Hit");
        auto* system = object->AddComponent<engine::ParticleSystem>();
        system->main.loop = false;
        // The effect must not start by itself; a playing copy then proves that the weapon started
        // it.
        system->main.playOnAwake = false;
        system->main.duration = 0.1f;
        system->main.startLifetime = 0.1f;
        system->emission.bursts = {engine::Burst(0.0f, 3)};
        object->AddComponent<engine::ParticleSystemRenderer>();
        return object->AddComponent<Utilities::ParticleController>();
    }

    // The pool size of 2 is written in both modes, but an unpooled weapon makes one effect per hit
    // whatever it says.
    static WeaponBase* WithHitEffect(bool pooled)
    {
        WeaponBase* weapon = MakeWeapon<WeaponBase>("Sword");
        engine::FieldList fields(*weapon);
        fields.Get<Ref<Utilities::ParticleController>>("_hitParticleControllerPrefab") = HitEffect();
        fields.Get<bool>("_hitParticlePoolEnabled") = pooled;
        fields.Get<int>("_hitParticlPoolNum") = 2;
        return weapon;
    }

    // Reads the renderer's own material, not the shared one. Breakable() must have run first,
    // since renderer_ is null until then.
    float CrackRate() const { return renderer_->GetMaterial()->GetFloat("_CrackRate"); }

    // Set only by PhysicsRoot(); null tells TearDown() that no registry was made.
    Utilities::ServiceLocator* registry_ = nullptr;
    // One material for every weapon a test builds, so that a crack written to the shared material
    // instead of the renderer's own would show here.
    std::shared_ptr<engine::Material> material_ = std::make_shared<engine::Material>("Unlit/Color");
    engine::MeshRenderer* renderer_ = nullptr;
};

// The crack rate is the damage taken divided by the 100 starting hit points. A hit of 40 gives
// 0.4, and a further 70 makes 110, hence 1.1: the rate is not capped at 1. ApplyDamage returns
// true only for the hit that breaks the weapon.
TEST_F(WeaponBaseTest, CrackRateFollowsDamageUntilTheBreakingHitAndThenNothingChanges)
{
    engine::Transform* root = PhysicsRoot();
    WeaponBase* weapon = Breakable(true);
    Game::WeaponArgs args = AllowedArgs();
    args.BreakableEnabled = true;
    weapon->Initialize(args);
    // Fetched before the break, while the path from the weapon still holds; the pointer is used
    // again after it.
    GameObject* pieces = weapon->GetTransform()->Find("Pieces")->GetGameObject();
    EXPECT_FALSE(pieces->ActiveSelf());
    EXPECT_FLOAT_EQ(0.0f, CrackRate());

    // Negative damage is refused and does not heal. Were it counted, the next hit would leave the
    // rate at 0.35 instead of 0.4.
    EXPECT_FALSE(weapon->ApplyDamage(-5.0, Vector3::zero));
    EXPECT_FALSE(weapon->ApplyDamage(40.0, Vector3::zero));
    EXPECT_FLOAT_EQ(0.4f, CrackRate());
    EXPECT_TRUE(weapon->CanAttack());
    // Only Initialize has reached the executor so far; damage short of breaking does not execute
    // it.
    EXPECT_EQ((std::vector<std::string>{"OnBroken.Initialize"}), Journal());

    EXPECT_TRUE(weapon->ApplyDamage(70.0, Vector3::zero));
    EXPECT_FLOAT_EQ(1.1f, CrackRate());
    EXPECT_TRUE(weapon->IsBroken());
    EXPECT_FALSE(weapon->CanAttack());
    EXPECT_FALSE(weapon->GetTransform()->Find("Mesh")->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(pieces->ActiveSelf());
    // Breaking moves the piece from the weapon to the physics root, so it is looked up by name in
    // the scene.
    EXPECT_EQ(root, GameObject::Find("Piece")->GetTransform()->Parent());
    EXPECT_EQ((std::vector<std::string>{"OnBroken.Initialize", "OnBroken.Execute"}), Journal());

    // A broken weapon takes no more damage: the rate stays at 1.1 rather than rising to 1.4, and
    // the executor does not run a second time.
    EXPECT_FALSE(weapon->ApplyDamage(30.0, Vector3::zero));
    EXPECT_FLOAT_EQ(1.1f, CrackRate());
    EXPECT_EQ(1, Count("OnBroken.Execute"));
    // The crack is the renderer's own; the shared material is untouched.
    EXPECT_FLOAT_EQ(0.0f, material_->HasProperty("_CrackRate") ? material_->GetFloat("_CrackRate") : 0.0f);
}

// Exactly one of the two switches is on in each pass. The damage of 200 is twice the hit points,
// so it would surely break the weapon if either switch were enough alone.
TEST_F(WeaponBaseTest, AWeaponNotBreakableOnEitherSideIgnoresDamage)
{
    for (const bool breakableSelf : {false, true}) {
        WeaponBase* weapon = Breakable(breakableSelf);
        Game::WeaponArgs args = AllowedArgs();
        args.BreakableEnabled = !breakableSelf;
        weapon->Initialize(args);
        EXPECT_FALSE(weapon->ApplyDamage(200.0, Vector3::zero)) << breakableSelf;
        EXPECT_FLOAT_EQ(0.0f, CrackRate()) << breakableSelf;
        EXPECT_FALSE(weapon->IsBroken()) << breakableSelf;
        EXPECT_DOUBLE_EQ(100.0, weapon->HitPoint()) << breakableSelf;
    }
}

// The comparison is strict: at exactly 0.1 s the collider is still off, which is why the steps
// before the change accept equality and the step of the change does not.
TEST_F(WeaponBaseTest, DelayedCollidersComeOnOnceWhenMoreThanTheIntervalHasPassed)
{
    WeaponBase* weapon = MakeWeapon<WeaponBase>("Sword");
    auto* collider = GameObject::Create("Edge", weapon->GetTransform())->AddComponent<engine::BoxCollider>();
    engine::FieldList fields(*weapon);
    fields.Get<std::vector<Ref<engine::Collider>>>("_delayActivateColliders") = {collider};
    fields.Get<float>("_delayActivateCollidersInterval") = 0.1f;
    weapon->Initialize(AllowedArgs());
    // Read right after Initialize with no frame in between, so it is the moment from which the
    // interval counts.
    const float start = engine::Time::PhysicsTime();
    EXPECT_FALSE(collider->Enabled());

    // Stays at -1 if the collider never comes on; the loop stops at the first step that enables
    // it, or after eight.
    int enabledAtStep = -1;
    for (int step = 1; step <= 8 && enabledAtStep < 0; ++step) {
        RunFrame();
        // The test makes this call itself after the frame, so the collider is looked at once per
        // step with the new physics time.
        weapon->ManualFixedUpdate();
        if (collider->Enabled()) {
            enabledAtStep = step;
            EXPECT_LT(0.1f, engine::Time::PhysicsTime() - start);
        } else {
            EXPECT_GE(0.1f, engine::Time::PhysicsTime() - start);
        }
    }
    EXPECT_NE(-1, enabledAtStep);

    // Switched off by hand long after the interval is over. If the weapon compared times again
    // instead of remembering that it is done, the next update would switch it back on.
    collider->SetEnabled(false);
    RunFrames(3);
    weapon->ManualFixedUpdate();
    EXPECT_FALSE(collider->Enabled());
}

// The weapon hands out the same record each time and rewrites it, so a caller that keeps the first
// pointer sees the second contact's values: after the move, first->SrcPosition is (3, 0, 0) too.
TEST_F(WeaponBaseTest, ContactsShareOneRecordWhoseSourceFollowsTheMoveAnchor)
{
    // The anchor stands away from the weapon's origin, so the two cannot be confused as the
    // source.
    WeaponBase* weapon = MakeWeapon<WeaponBase>("Sword", {1, 2, 0});
    engine::FieldList(*weapon).Get<bool>("_allowHitStop") = true;
    weapon->Initialize(AllowedArgs());

    Game::AttackingData* first = nullptr;
    ASSERT_TRUE(weapon->TryBuildAttackingData(first));
    EXPECT_EQ(Vector3(1, 2, 0), first->SrcPosition);
    EXPECT_EQ(weapon, first->WeaponBase.Get());
    EXPECT_EQ(weapon->MoveAnchor(), first->MoveAnchor.Get());
    EXPECT_TRUE(first->AllowHitStop);

    weapon->MoveAnchor()->SetPosition({3, 0, 0});
    Game::AttackingData* second = nullptr;
    ASSERT_TRUE(weapon->TryBuildAttackingData(second));
    EXPECT_EQ(first, second);
    EXPECT_EQ(Vector3(3, 0, 0), second->SrcPosition);

    WeaponBase* anchorless = GameObject::Create("Bare")->AddComponent<WeaponBase>();
    // Starts as a valid pointer to show that a refused call resets it to null instead of leaving
    // the old record in place.
    Game::AttackingData* none = first;
    EXPECT_FALSE(anchorless->TryBuildAttackingData(none));
    EXPECT_EQ(nullptr, none);
}

// Both passes share one joint. The bind flag decides only whether the fixed joint is tied to the
// hand's body; the weapon listens for the break either way.
TEST_F(WeaponBaseTest, ABrokenHandJointEndsAttacksForGoodAndAWeaponGoneStopsListening)
{
    GameObject* hand = GameObject::Create("Hand");
    auto* handBody = hand->AddComponent<engine::Rigidbody>();
    auto* joint = hand->AddComponent<ActiveRagdoll::ActiveRagdollJoint>();
    for (const bool bind : {false, true}) {
        WeaponBase* weapon = MakeWeapon<WeaponBase>("Sword");
        auto* fixed = weapon->MoveAnchor()->GetGameObject()->AddComponent<engine::FixedJoint>();
        engine::FieldList fields(*weapon);
        fields.Get<Ref<engine::FixedJoint>>("_fixedJoint") = fixed;
        fields.Get<bool>("_fixedJointBindEnabled") = bind;
        Game::WeaponArgs args = AllowedArgs();
        args.ConstraintJoint = joint;
        weapon->Initialize(args);
        EXPECT_EQ(bind ? handBody : nullptr, fixed->ConnectedBody()) << bind;
        EXPECT_TRUE(weapon->CanAttack());

        // The event is raised directly, so no physics has to tear the joint apart.
        joint->OnBroken.Raise(joint);
        EXPECT_FALSE(weapon->CanAttack()) << bind;
        // Losing the hand ends the attacks without breaking the weapon: these are two separate
        // states.
        EXPECT_FALSE(weapon->IsBroken()) << bind;
        // Destroyed at once, not at the end of a frame, so the next line can already see whether
        // the weapon took its handler off. A handler left behind would be called on a destroyed
        // weapon.
        engine::DestroyImmediate(weapon->GetGameObject());
        EXPECT_TRUE(joint->OnBroken.Empty()) << bind;
    }

    WeaponBase* forbidden = MakeWeapon<WeaponBase>("Shield");
    // Default arguments do not allow attacks, so the permission must be given explicitly, as
    // AllowedArgs() does.
    forbidden->Initialize(Game::WeaponArgs());
    EXPECT_FALSE(forbidden->CanAttack());
}

// Initialize puts the two pooled effects under the root, and hits use them in turn. The hits at x
// = 1, 2 and 3 go to slots 0, 1 and 0, so slot 0 ends at 3, slot 1 stays at 2 and no child is
// added.
TEST_F(WeaponBaseTest, PooledHitParticlesTakeTurnsAndUnpooledOnesAreMadeUnderTheRootEachHit)
{
    engine::Transform* root = PhysicsRoot();
    WeaponBase* pooled = WithHitEffect(true);
    pooled->Initialize(AllowedArgs());
    ASSERT_EQ(2, root->ChildCount());
    for (const float x : {1.0f, 2.0f, 3.0f}) {
        pooled->EmitHitParticle({x, 0, 0});
    }
    EXPECT_EQ(Vector3(3, 0, 0), root->GetChild(0)->Position());
    EXPECT_EQ(Vector3(2, 0, 0), root->GetChild(1)->Position());
    EXPECT_EQ(2, root->ChildCount());

    WeaponBase* unpooled = WithHitEffect(false);
    unpooled->Initialize(AllowedArgs());
    unpooled->EmitHitParticle({0, 4, 0});
    unpooled->EmitHitParticle({0, 5, 0});
    // Two pooled children plus one new child for each of the two hits. Index 3 is therefore the
    // last hit, at (0, 5, 0).
    ASSERT_EQ(4, root->ChildCount());
    EXPECT_EQ(Vector3(0, 5, 0), root->GetChild(3)->Position());
    EXPECT_TRUE(root->GetChild(3)->GetGameObject()->GetComponent<Utilities::ParticleController>()->IsPlaying());
}

// PhysicsRoot() is not called here, so there is no root for the effects to go under.
TEST_F(WeaponBaseTest, WithoutAPhysicsRootAPoolEmitsNothingAndAnUnpooledHitStaysUnderTheWeapon)
{
    WeaponBase* pooled = WithHitEffect(true);
    pooled->Initialize(AllowedArgs());
    pooled->EmitHitParticle({1, 0, 0});
    WeaponBase* unpooled = WithHitEffect(false);
    // Counted before Initialize, so an effect made there would show up as well as one made by the
    // hit.
    const int children = unpooled->GetTransform()->ChildCount();
    unpooled->Initialize(AllowedArgs());
    unpooled->EmitHitParticle({1, 0, 0});
    EXPECT_EQ(children + 1, unpooled->GetTransform()->ChildCount());
    // Both weapons come from the same helper and start with equally many children, so the count
    // taken from the unpooled one serves here too.
    EXPECT_EQ(children, pooled->GetTransform()->ChildCount());
}

// The 90 degree turn makes a mistake visible. The offset (1, 0, 0) becomes (0, -1, 0) in the
// weapon's frame and takes the view from (0, 1, 0) to zero; added unturned, it would give (1, 1,
// 0).
TEST_F(WeaponBaseTest, TheViewShiftsByTheWorldOffsetSeenFromItsOwnFrameOnlyOnceInitialized)
{
    WeaponBase* weapon = MakeWeapon<WeaponBase>("Sword");
    weapon->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 0, 90));
    GameObject* view = GameObject::Create("View", weapon->GetTransform());
    view->GetTransform()->SetLocalPosition({0, 1, 0});
    engine::FieldList(*weapon).Get<Ref<engine::Transform>>("_viewAnchor") = view->GetTransform();

    // Before Initialize the update leaves the view where it was.
    weapon->ManualUpdate({1, 0, 0});
    EXPECT_EQ(Vector3(0, 1, 0), view->GetTransform()->LocalPosition());
    weapon->Initialize(AllowedArgs());
    // Two frames with the same offset: a shift that added up would reach (0, -1, 0) in the second
    // one.
    for (int frame = 0; frame < 2; ++frame) {
        weapon->ManualUpdate({1, 0, 0});
        // World +x is the turned frame's -y; the shift starts from the first pose every frame.
        EXPECT_EQ(Vector3(0, 0, 0), view->GetTransform()->LocalPosition()) << frame;
    }
}

// The marker must sit on the very object that is asked about. The search then goes up to the
// nearest weapon, so the blade leads to the inner one although the outer one is also above it.
TEST_F(WeaponBaseTest, OnlyAMarkedColliderObjectLeadsToItsNearestWeapon)
{
    WeaponBase* outer = MakeWeapon<WeaponBase>("Outer");
    GameObject* inner = GameObject::Create("Inner", outer->GetTransform());
    auto* innerWeapon = inner->AddComponent<WeaponBase>();
    GameObject* marked = weapons_test::AddBlade(inner->GetTransform())->GetGameObject();
    GameObject* unmarked = GameObject::Create("Hilt", inner->GetTransform());
    GameObject* stray = GameObject::Create("Stray");
    stray->AddComponent<Game::WeaponCollisionObject>();

    struct Case {
        GameObject* object;
        WeaponBase* expected;
    };
    // The last two cases each lack one half: the stray object has the marker but no weapon above
    // it, and the inner object has a weapon but no marker.
    for (const Case& c : {Case{marked, innerWeapon}, Case{unmarked, nullptr}, Case{stray, nullptr},
                          Case{inner, nullptr}}) {
        // Starts as a real weapon, so the null expected for a failed search must have been written
        // by the call.
        WeaponBase* found = outer;
        EXPECT_EQ(c.expected != nullptr, WeaponBase::TryGetComponentByCollisionObject(c.object, found))
            << c.object->Name();
        EXPECT_EQ(c.expected, found) << c.object->Name();
    }
}

} // namespace
