#pragma once

#include <string>

#include "FighterRig.h"
#include "engine/core/FieldList.h"
#include "engine/physics/BoxCollider.h"
#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast.h"
#include "game/fighters/GimmickBounds.h"

namespace fighter_test {

// Fighters of the code-built rig whose voxel body hangs two levels below the fighter, as a
// fighter template places it (Character > Body > Ragdoll), so a part or joint finds its
// fighter as the game looks it up.
class BodiedFighterRigTest : public FighterRigTest {
protected:
    TestCharacter* AddBodiedFighter(const std::string& name, Game::CharacterSideType side, const engine::Vector3& spine,
                                    Game::CharacterHitMode hitMode = Game::CharacterHitMode::VoxelParts)
    {
        TestCharacter* fighter = AddFighter(name, side, spine, /*initialize=*/false);
        engine::GameObject* bodyObject = engine::GameObject::Create(name + "Body", fighter->GetTransform());
        ragdoll->GetTransform()->SetParent(bodyObject->GetTransform(), true);
        Field<Game::CharacterHitMode>(*fighter, "_characterHitMode") = hitMode;
        Initialize(*fighter, side);
        return fighter;
    }

    // A static trigger box with its relay; the component T, when given, is added last.
    template <class T>
    static T* TriggerBox(const std::string& name, const engine::Vector3& center, const engine::Vector3& size,
                         engine::Transform* parent = nullptr)
    {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        object->GetTransform()->SetPosition(center);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        object->AddComponent<Game::CollisionEventHandlersBroadcast>();
        return object->AddComponent<T>();
    }

    // The part of that name of the fighter built last.
    Game::DestructibleVoxelParts* Part(const std::string& name) const
    {
        for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
            if ((*part)->Name() == name) {
                return *part;
            }
        }
        return nullptr;
    }
};

} // namespace fighter_test
