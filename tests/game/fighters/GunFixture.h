#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WeaponFixture.h"
#include "engine/core/Template.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/behaviours/FrameStepping.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/fighters/Bullet.h"
#include "game/fighters/WeaponPistol.h"
#include "game/utilities/ServiceLocator.h"

namespace guns_test {

// A weightless bullet of radius 0.1 that is destroyed the step after it breaks.
inline std::unique_ptr<engine::Template> BulletTemplate()
{
    return engine::Template::Read(
        R"({ "name": "Shot", "components": [
             { "type": "engine::Rigidbody", "id": "body", "useGravity": false },
             { "type": "engine::SphereCollider", "radius": 0.1, "isTrigger": true },
             { "type": "Game::CollisionEventHandlersBroadcast", "id": "relay" },
             { "type": "Game::Bullet", "_rigidbody": { "ref": "#body" },
               "_collisionEventHandlersBroadcast": { "ref": "#relay" } } ] })",
        "Shot.json", nullptr);
}

// A pistol with its muzzle at the origin, stepped as its weapon manager steps it: per frame,
// and per physics step after the simulation, with a registered physics root. Frames are one
// physics step of 1/64 s. A shot it asks for is fired at the target, when there is one.
class GunTest : public behaviours_test::FrameStepping {
protected:
    static constexpr double kStep = 1.0 / 64.0;

    GunTest()
    {
        engine::Time::SetFixedStep(static_cast<float>(kStep));
        registry_->Clear();
        registry_->Register<Game::PhysicsRoot>(physicsRoot, true);
        loop_.SimulationHook().Subscribe(&engine::Physics::AutoSimulationStep);
        loop_.SimulationHook().Subscribe([this](float) {
            if (gun != nullptr) {
                gun->ManualFixedUpdate();
            }
        });
        loop_.UpdateHook().Subscribe([this] { StepFrame(); });
    }

    void TearDown() override
    {
        registry_->Clear();
        FrameStepping::TearDown();
    }

    template <class T, class R>
    static T& Field(R& object, std::string_view name)
    {
        return engine::FieldList(object).Get<T>(name);
    }

    // The gun, its fields set by configure before it is initialized with args.
    Game::WeaponPistol* MakeGun(const std::function<void(Game::WeaponPistol&)>& configure = {},
                                Game::WeaponArgs args = weapons_test::AllowedArgs())
    {
        gun = weapons_test::MakeWeapon<Game::WeaponPistol>("Pistol", {0, 0, 0});
        Field<engine::Ref<engine::Component>>(*gun, "_bulletPrefab") = bulletTemplate->Root().GetComponent<Game::Bullet>();
        Field<engine::Ref<engine::Transform>>(*gun, "_injectionPort") = gun->GetTransform();
        if (configure) {
            configure(*gun);
        }
        gun->Initialize(args);
        initializedAt = engine::Time::FrameTime();
        return gun;
    }

    void RunFrame() { FrameStepping::RunFrame(kStep); }
    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            RunFrame();
        }
    }
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds / kStep + 0.5)); }

    std::unique_ptr<engine::Template> bulletTemplate = BulletTemplate();
    Game::PhysicsRoot* physicsRoot = engine::GameObject::Create("PhysicsRoot")->AddComponent<Game::PhysicsRoot>();
    Game::WeaponPistol* gun = nullptr;
    engine::Transform* target = nullptr;
    float initializedAt = 0.0f;
    // The frame-clock times of the shot requests since the gun's initialization, and the recoils of the shots fired.
    std::vector<float> requests;
    std::vector<engine::Vector3> recoils;

private:
    void StepFrame()
    {
        if (gun == nullptr) {
            return;
        }
        gun->ManualUpdate(engine::Vector3::zero);
        if (gun->NeedsShoot()) {
            requests.push_back(engine::Time::FrameTime() - initializedAt);
            if (target != nullptr) {
                recoils.push_back(gun->Shoot(nullptr, target));
            }
        }
    }

    Utilities::ServiceLocator* registry_ =
        engine::GameObject::Create("Registry")->AddComponent<Utilities::ServiceLocator>();
};

} // namespace guns_test
