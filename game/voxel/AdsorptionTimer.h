#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/fighters/Character.h"
#include "game/utilities/Timer.h"
#include "game/voxel/DestructibleVoxelParts.h"

namespace Game {

// A part's wait before it may be re-joined to a target fighter, on the physics clock. Nothing
// follows the wait.
class AdsorptionTimer : public engine::Behaviour {
public:
    void Initialize(DestructibleVoxelParts* parts);
    void StartTimer(Character* target);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Ref<DestructibleVoxelParts> _destructibleVoxelParts;
    float _waitAdsorpInterval = 1.0f;
    engine::Ref<Character> _targetCharacter;
    std::unique_ptr<Utilities::Timer> _timer;
};

} // namespace Game
