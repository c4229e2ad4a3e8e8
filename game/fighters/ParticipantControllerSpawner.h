#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/fighters/ParticipantControllerSpawnerArgs.h"
#include "game/fighters/ParticipantControllerSpawnerData.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Game {

// Where a participant stands in the level template: it reuses a participant placed below it,
// or instantiates the template of the asked-for kind.
class ParticipantControllerSpawner : public engine::Behaviour {
public:
    // None, with an error naming the spawner, when it has neither a participant below it nor a
    // row for the kind.
    ParticipantController* Spawn(const ParticipantControllerSpawnerArgs& args);

    engine::Transform* DummyHeadTransform() const { return _dummyHeadTransform.Get(); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    const ParticipantControllerSpawnerData* FindData(CharacterType type) const;
    // Without a parent the participant would outlive the level at the scene root.
    engine::Transform* ResolveParent() const;

    std::vector<ParticipantControllerSpawnerData> _participantControllerSpawnerDataList;
    engine::Ref<engine::Transform> _participantParent;
    engine::Ref<engine::GameObject> _spawnerVisualizeObject;
    engine::Ref<engine::Transform> _dummyHeadTransform;
    engine::Ref<ParticipantController> _participantControllerInstance;
};

} // namespace Game
