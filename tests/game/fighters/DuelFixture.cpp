/*
 * Builds and steps the headless scene in which generated fighters duel. SetUp switches off
 * automatic simulation, lays the floor, registers the services and creates the stepper. The
 * methods that add fighters then instantiate the template, place it, list it for stepping and
 * initialize it with the shared arguments. RunFrames advances the frame loop, which drives the
 * stepper's callbacks over both fighter lists. TearDown puts the global physics settings back
 * before the base fixture finishes.
 */
#include "game/fighters/DuelFixture.h"

#include "engine/anim/Animator.h"
#include "engine/app/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/behaviours/GlobalHitStopperObj.h"
#include "game/behaviours/LineMoverArgs.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/fighters/Character.h"
#include "game/fighters/CharacterHitStopData.h"
#include "game/fighters/CharacterNockBackData.h"
#include "game/flow/CameraController.h"
#include "game/flow/SaveDataModel.h"
#include "game/utilities/ServiceLocator.h"
#include "game/voxel/DestructibleVoxelRagdollArgs.h"
#include "tools/fighter/FighterBody.h"

namespace fighter_test {

namespace {

// Relative to the fighter's root, so it has to match the template's hierarchy.
constexpr const char* kHips = "Ragdoll/Body/Hips";

} // namespace

// Points at the fixture's lists instead of copying them, so fighters added after SetUp are stepped
// too. The pointers have to be set before the first frame, since the callbacks dereference them
// directly.
class DuelFixture::Stepper : public engine::Behaviour {
public:
    const std::vector<TestCharacter*>* fighters = nullptr;
    const std::vector<Game::CharacterBase*>* characters = nullptr;
    Game::GlobalHitStopperObj* hitStopper = nullptr;

protected:
    void FixedUpdate() override
    {
        // With automatic simulation off, this call is what moves the world. It comes first so that
        // the hit stopper and the fighters act on the poses and contacts of the current step.
        engine::PhysicsScene::Default().Simulate(engine::Time::FixedStep());
        hitStopper->ManualFixedUpdate();
        // The list is a fresh copy for each step, so adding a fighter during the loop cannot
        // invalidate the iteration; the newcomer is first stepped the next time round.
        const Game::CharacterBase::CharacterList all = All();
        for (Game::CharacterBase* fighter : all) {
            fighter->ManualFixedUpdate(all);
        }
    }

    void Update() override
    {
        const Game::CharacterBase::CharacterList all = All();
        for (Game::CharacterBase* fighter : all) {
            fighter->ManualUpdate(all);
        }
    }

private:
    Game::CharacterBase::CharacterList All() const
    {
        Game::CharacterBase::CharacterList all(fighters->begin(), fighters->end());
        all.insert(all.end(), characters->begin(), characters->end());
        return all;
    }
};

void DuelFixture::SetUp()
{
    SceneTest::SetUp();
    ASSERT_TRUE(engine::ProjectSettings::LoadAndApply());
    engine::Time::SetFixedStep(kStep);
    engine::Time::SetMaximumFrameStep(1.0f);
    engine::Physics::SetAutoSimulation(false);
    // Gravity is global to the engine, so the previous value is kept for TearDown to put back.
    gravity_ = engine::Physics::Gravity();
    engine::Physics::SetGravity(engine::Vector3(0, -19.62f, 0));
    fighterTemplate_ = engine::Resources::Load<engine::Template>(fighters::kFighterTemplate);
    ASSERT_TRUE(fighterTemplate_);

    engine::GameObject* stage = engine::GameObject::Create("Stage");
    stage->SetLayer(engine::LayerNames::NameToLayer("Stage"));
    auto* floor = stage->AddComponent<engine::BoxCollider>();
    // A centre at -0.5 with a height of 1 puts the floor's top at y = 0, the height at which the
    // duels place their fighters' roots.
    floor->SetCenter(engine::Vector3(0, -0.5f, 0));
    floor->SetSize(engine::Vector3(200, 1, 200));

    registry_ = engine::GameObject::Create("Registry")->AddComponent<Utilities::ServiceLocator>();
    physicsRoot = engine::GameObject::Create("PhysicsRoot")->AddComponent<Game::PhysicsRoot>();
    hitStopper = engine::GameObject::Create("HitStopper")->AddComponent<Game::GlobalHitStopperObj>();
    engine::GameObject* cameraObject = engine::GameObject::Create("FightCamera");
    cameraObject->GetTransform()->SetPosition(engine::Vector3(0, 5, -40));
    camera = cameraObject->AddComponent<Game::CameraController>();
    camera->SetCameraEntity(cameraObject->AddComponent<engine::Camera>());
    saveData = std::make_unique<Game::SaveDataModel>();
    registry_->Register<Game::PhysicsRoot>(physicsRoot, true);
    registry_->Register<Game::GlobalHitStopperObj>(hitStopper, true);
    registry_->Register<Game::CameraController>(camera, true);
    registry_->Register<Game::SaveDataModel>(saveData.get(), true);

    // Fighters receive this object through a shared pointer, so a test can still change a setting
    // such as NockBackEnabled after adding its fighter.
    characterArgs->_cameraController = camera;
    characterArgs->CharacterHitStopData = std::make_shared<Game::CharacterHitStopData>();
    characterArgs->CharacterNockBackData = std::make_shared<Game::CharacterNockBackData>();
    characterArgs->LineMoverArgs = std::make_shared<Game::LineMoverArgs>();
    characterArgs->ResolveOverlapClampAreaMin = engine::Vector3(-100, -100, -100);
    characterArgs->ResolveOverlapClampAreaMax = engine::Vector3(100, 100, 100);

    // Animators advance by the frame's own delta from inside the loop, which keeps animation and
    // physics on the same 0.02 s frames.
    loop_.AnimationHook().Subscribe([] { engine::Animator::EvaluateAll(engine::Time::DeltaTime()); });
    auto* stepper = engine::GameObject::Create("Stepper")->AddComponent<Stepper>();
    stepper->fighters = &fighters;
    stepper->characters = &characters;
    stepper->hitStopper = hitStopper;
}

void DuelFixture::TearDown()
{
    // The registry is itself a component in the scene, so it is cleared before the base teardown
    // runs.
    registry_->Clear();
    engine::Physics::SetGravity(gravity_);
    engine::Physics::SetAutoSimulation(true);
    SceneTest::TearDown();
}

TestCharacter* DuelFixture::AddFighter(const std::string& name, Game::CharacterSideType side,
                                       const engine::Vector3& position, bool initialize)
{
    auto* fighter = ReplaceFighter<TestCharacter>(InstantiateFighter(name, position));
    // The fighter joins the stepper's list even when it is not initialized here. A caller passing
    // false must call Initialize itself before running frames, as AddArmedFighter does once it has
    // filled the weapon slot.
    fighters.push_back(fighter);
    if (initialize) {
        Initialize(*fighter, side);
    }
    return fighter;
}

Game::Character* DuelFixture::AddCharacter(const std::string& name, Game::CharacterSideType side,
                                           const engine::Vector3& position, bool initialize)
{
    auto* fighter = InstantiateFighter(name, position).GetComponent<Game::Character>();
    characters.push_back(fighter);
    if (initialize) {
        Initialize(*fighter, side);
    }
    return fighter;
}

engine::GameObject& DuelFixture::InstantiateFighter(const std::string& name, const engine::Vector3& position) const
{
    engine::GameObject* root = engine::Instantiate(*fighterTemplate_);
    root->SetName(name);
    root->GetTransform()->SetPosition(position);
    return *root;
}

void DuelFixture::RemoveTemplateFighter(engine::GameObject& root)
{
    // Removal is immediate because the replacement is added to the same object straight
    // afterwards; a deferred destroy would leave two fighters on it for a while. A root without a
    // fighter is left as it is.
    if (auto* own = root.GetComponent<Game::CharacterBase>()) {
        engine::DestroyImmediate(own);
    }
}

void DuelFixture::Initialize(Game::CharacterBase& fighter, Game::CharacterSideType side) const
{
    Game::CharacterBase::CharacterBaseArgs args;
    args.CharacterSideType = side;
    args.CharacterArgs = characterArgs;
    // Created anew for each fighter, unlike the shared characterArgs, so changing one fighter's
    // ragdoll arguments does not touch another's.
    args.DestructibleVoxelRagdollArgs = std::make_shared<Game::DestructibleVoxelRagdollArgs>();
    args.DestructibleVoxelRagdollArgs->ReinforcementRateMultiplier = 1.0;
    args.WeaponDataScriptableObject = weaponCatalogue;
    fighter.Initialize(args);
}

void DuelFixture::RunFrames(int count)
{
    for (int i = 0; i < count; ++i) {
        // The running total survives between calls, so real time keeps rising across several runs
        // in one test. A count of zero or less runs nothing.
        realTime_ += kStep;
        loop_.RunFrame(kStep, realTime_);
    }
}

engine::Transform* DuelFixture::Bone(const Game::CharacterBase& fighter, const std::string& path)
{
    // The slash is added only for a non-empty path: "Spine/Chest" becomes
    // "Ragdoll/Body/Hips/Spine/Chest", while "" gives the hips without a trailing separator.
    return fighter.GetTransform()->Find(path.empty() ? std::string(kHips) : std::string(kHips) + "/" + path);
}

} // namespace fighter_test
