#pragma once

#include <memory>
#include <vector>

#include "game/fighters/AIAttackBehaviourBase.h"

namespace Game {

class RecordedInputPositionScriptableObject;

// Replays one of its recorded lines from the enemy's move origin, mirrored unless the target
// stands to the right.
class AIAttackBehaviourRecordedInputPosition : public AIAttackBehaviourBase {
public:
    // No recordings: an error naming this asset, and no points.
    std::vector<engine::Vector2> GetMovePositions(const engine::Camera& camera, const CharacterBase& self,
                                                  const CharacterBase* target) const override;

    void Fields(engine::FieldVisitor& v) override;

private:
    std::vector<std::shared_ptr<RecordedInputPositionScriptableObject>> _recordedInputPositionScriptableObjects;
};

} // namespace Game
