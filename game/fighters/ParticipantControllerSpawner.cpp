/*
 * Puts one participant into the level for a requested character type. Spawn prefers a participant
 * already placed among the spawner's children and otherwise instantiates the prefab listed for the
 * type. Either way it is moved under the participant parent, reset to that parent's origin and
 * remembered. The caller still has to initialize it, since Spawn only prepares its behaviour data.
 */
#include "game/fighters/ParticipantControllerSpawner.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/fighters/ParticipantController.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

namespace {

// Gives readable text for the error log; a value absent from the table is printed as its number,
// such as "7".
std::string TypeName(CharacterType type)
{
    for (const auto& entry : engine::EnumNames<CharacterType>::table) {
        if (entry.value == type) {
            return std::string(entry.name);
        }
    }
    return std::to_string(static_cast<int>(type));
}

} // namespace

// Hides the spawner's marker object, if it has one, once the level runs.
void ParticipantControllerSpawner::Awake()
{
    if (engine::GameObject* visual = _spawnerVisualizeObject.Get()) {
        visual->SetActive(false);
    }
}

ParticipantController* ParticipantControllerSpawner::Spawn(const ParticipantControllerSpawnerArgs& args)
{
    const ParticipantControllerSpawnerData* data = FindData(args.CharacterType);
    ParticipantController* instance = GetComponentInChildren<ParticipantController>(true);
    Utilities::LoggerProxy::Log("[ParticipantControllerSpawner.Spawn] this: " + Name() +
                                ", in child instance:  " + (instance != nullptr ? instance->Name() : "null"));
    // A missing entry or prefab is an error only here, because a participant found among the
    // children needs neither. The caller must expect null.
    if (instance == nullptr) {
        if (data == nullptr || !data->ParticipantControllerPrefab) {
            engine::Log::Error("[ParticipantControllerSpawner.Spawn] " + Name() + ": no participant for type " +
                               TypeName(args.CharacterType));
            return nullptr;
        }
        instance = engine::Instantiate(*data->ParticipantControllerPrefab);
    }
    engine::Transform* transform = instance->GetTransform();
    // Passes false and then resets the local values, so the participant ends up exactly at the
    // parent's origin, whatever placement it had before.
    transform->SetParent(ResolveParent(), false);
    transform->SetLocalScale({1.0f, 1.0f, 1.0f});
    transform->SetLocalRotation(engine::Quaternion::identity);
    transform->SetLocalPosition(engine::Vector3::zero);
    // Not a plain self-copy: it carries the template's SkinId into the participant's own skin id,
    // which Initialize reads.
    instance->SetBehaviourData(instance->ParticipantBehaviour());
    _participantControllerInstance = instance;
    return instance;
}

// With duplicate entries for a type the first one wins. The pointer leads into the member list, so
// it is good only while that list is unchanged.
const ParticipantControllerSpawnerData* ParticipantControllerSpawner::FindData(CharacterType type) const
{
    for (const ParticipantControllerSpawnerData& data : _participantControllerSpawnerDataList) {
        if (data.CharacterType == type) {
            return &data;
        }
    }
    return nullptr;
}

// Falls back to the spawner's own transform, so Spawn always has a parent to use.
engine::Transform* ParticipantControllerSpawner::ResolveParent() const
{
    if (engine::Transform* parent = _participantParent.Get()) {
        return parent;
    }
    engine::Log::Warning("[ParticipantControllerSpawner.Spawn] " + Name() +
                         ": _participantParent is not set; the participant stays under the spawner");
    return GetTransform();
}

void ParticipantControllerSpawner::Fields(engine::FieldVisitor& v)
{
    v.Field("_participantControllerSpawnerDataList", _participantControllerSpawnerDataList);
    v.Field("_participantParent", _participantParent);
    v.Field("_spawnerVisualizeObject", _spawnerVisualizeObject);
    v.Field("_dummyHeadTransform", _dummyHeadTransform);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::ParticipantControllerSpawner);
