#pragma once

#include <string>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast.h"
#include "game/behaviours/Sound/ExecutorBehaviour.h"
#include "game/fighters/WeaponArgs.h"
#include "game/fighters/WeaponBase.h"
#include "game/fighters/WeaponCollisionObject.h"

namespace weapons_test {

// Journals "<object>.Initialize" and "<object>.Execute".
class JournalExecutor : public Game::ExecutorBehaviour {
public:
    void Initialize() override { scene_test::SceneTest::Journal().push_back(Name() + ".Initialize"); }
    void Execute() override { scene_test::SceneTest::Journal().push_back(Name() + ".Execute"); }
};

inline Game::WeaponArgs AllowedArgs()
{
    Game::WeaponArgs args;
    args.AllowAttack = true;
    return args;
}

// Gives a weapon a kinematic move anchor at anchorAt and, when wanted, a small trigger box
// with a relay and the weapon marker, all under the weapon's object.
template <class W>
W* MakeWeapon(const std::string& name, const engine::Vector3& anchorAt = {1, 0, 0})
{
    engine::GameObject* object = engine::GameObject::Create(name);
    W* weapon = object->AddComponent<W>();
    engine::GameObject* anchor = engine::GameObject::Create("MoveAnchor", object->GetTransform());
    anchor->GetTransform()->SetPosition(anchorAt);
    auto* body = anchor->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    engine::FieldList fields(*weapon);
    fields.Get<engine::Ref<engine::Transform>>("_moveAnchor") = anchor->GetTransform();
    fields.Get<engine::Ref<engine::Rigidbody>>("_moveAnchorRigidbody") = body;
    return weapon;
}

// A trigger box of half size 0.1 under parent, with a relay and the weapon marker.
inline Game::CollisionEventHandlersBroadcast* AddBlade(engine::Transform* parent, const std::string& name = "Blade")
{
    engine::GameObject* blade = engine::GameObject::Create(name, parent);
    blade->GetTransform()->SetLocalPosition(engine::Vector3::zero);
    auto* box = blade->AddComponent<engine::BoxCollider>();
    box->SetSize({0.2f, 0.2f, 0.2f});
    box->SetIsTrigger(true);
    blade->AddComponent<Game::WeaponCollisionObject>();
    return blade->AddComponent<Game::CollisionEventHandlersBroadcast>();
}

} // namespace weapons_test
