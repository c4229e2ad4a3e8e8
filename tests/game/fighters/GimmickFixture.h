#pragma once

#include <functional>
#include <string>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/SphereCollider.h"
#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast.h"
#include "engine/time/Time.h"
#include "game/behaviours/FrameStepping.h"
#include "game/behaviours/ParticleController.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/fighters/GimmickBase.h"
#include "game/fighters/GimmickBounds.h"
#include "game/fighters/GimmickManager.h"
#include "game/utilities/ServiceLocator.h"

namespace gimmicks_test {

// Journals "<object>.<operation>" for the part operations its gimmick calls.
class JournalPart : public Game::GimmickBehaviour {
public:
    void Initialize(const std::shared_ptr<Game::ReinforcementDataScriptableObject>& table) override
    {
        GimmickBehaviour::Initialize(table);
        Note("Initialize");
    }
    void ManualFixedUpdate() override { Note("ManualFixedUpdate"); }
    void Execute() override { Note("Execute"); }
    void Break() override
    {
        GimmickBehaviour::Break();
        Note("Break");
    }
    void HitCharacter() override { Note("HitCharacter"); }
    void ApplyHitEffect() override { Note("ApplyHitEffect"); }

private:
    void Note(const std::string& operation) { scene_test::SceneTest::Journal().push_back(Name() + "." + operation); }
};

// Steps a manager as the level does: each physics step and each frame.
class ManagerStepper : public engine::Behaviour {
public:
    Game::GimmickManager* manager = nullptr;

protected:
    void FixedUpdate() override { manager->ManualFixedUpdate(); }
    void Update() override { manager->ManualUpdate(false); }
};

// Gimmicks under a manager that the frames step, with a registered physics root. Frames are
// one physics step of 1/64 s, which float sums add up exactly, so timers end on the step due.
class GimmickTest : public behaviours_test::FrameStepping {
protected:
    static constexpr double kStep = 1.0 / 64.0;

    GimmickTest()
    {
        engine::Time::SetFixedStep(static_cast<float>(kStep));
        registry_->Clear();
        registry_->Register<Game::PhysicsRoot>(physicsRoot, true);
        stepper_->manager = manager;
    }

    void TearDown() override
    {
        registry_->Clear();
        FrameStepping::TearDown();
    }

    void RunFrame() { FrameStepping::RunFrame(kStep); }
    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            RunFrame();
        }
    }
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds / kStep + 0.5)); }

    template <class T, class R>
    static T& Field(R& object, std::string_view name)
    {
        return engine::FieldList(object).Get<T>(name);
    }

    // A gimmick of type G under parent (the manager when none), its fields set by configure
    // before it wakes, with a trigger sphere, its relay and the gimmick marker.
    template <class G>
    G* MakeGimmick(const std::string& name, const std::function<void(G&)>& configure = {},
                   engine::Transform* parent = nullptr)
    {
        engine::GameObject* object =
            engine::GameObject::Create(name, parent != nullptr ? parent : manager->GetTransform());
        object->SetActive(false);
        auto* sphere = object->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        object->AddComponent<Game::GimmickBounds>();
        auto* relay = object->AddComponent<Game::CollisionEventHandlersBroadcast>();
        G* gimmick = object->AddComponent<G>();
        Field<std::vector<engine::Ref<Game::CollisionEventHandlersBroadcast>>>(
            *gimmick, "_collisionEventHandlersBroadcasts") = {relay};
        if (configure) {
            configure(*gimmick);
        }
        object->SetActive(true);
        return gimmick;
    }

    // A journaling part on its own child of the gimmick, listed among its parts.
    static JournalPart* AddPart(Game::GimmickBase& gimmick, const std::string& name)
    {
        auto* part = engine::GameObject::Create(name, gimmick.GetTransform())->AddComponent<JournalPart>();
        Field<std::vector<engine::Ref<Game::GimmickBehaviour>>>(gimmick, "_gimmickBehaviours").emplace_back(part);
        return part;
    }

    // A one-shot particle effect to use as a template.
    static Utilities::ParticleController* Effect(const std::string& name)
    {
        engine::GameObject* object = engine::GameObject::Create(name);
        auto* system = object->AddComponent<engine::ParticleSystem>();
        system->main.loop = false;
        system->main.playOnAwake = false;
        system->main.duration = 10.0f;
        system->emission.rateOverTime = 0.0f;
        object->AddComponent<engine::ParticleSystemRenderer>();
        return object->AddComponent<Utilities::ParticleController>();
    }

    void InitializeManager() { manager->Initialize(nullptr, nullptr, nullptr); }

    static int CountNamed(const engine::Transform* parent, const std::string& name)
    {
        int count = 0;
        for (int i = 0; i < parent->ChildCount(); ++i) {
            count += parent->GetChild(i)->GetGameObject()->Name() == name ? 1 : 0;
        }
        return count;
    }

    Utilities::ServiceLocator* registry_ =
        engine::GameObject::Create("Registry")->AddComponent<Utilities::ServiceLocator>();
    Game::PhysicsRoot* physicsRoot = engine::GameObject::Create("PhysicsRoot")->AddComponent<Game::PhysicsRoot>();
    Game::GimmickManager* manager = engine::GameObject::Create("Gimmicks")->AddComponent<Game::GimmickManager>();

private:
    ManagerStepper* stepper_ = engine::GameObject::Create("Stepper")->AddComponent<ManagerStepper>();
};

} // namespace gimmicks_test
