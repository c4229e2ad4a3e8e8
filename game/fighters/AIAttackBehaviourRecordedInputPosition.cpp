/*
 * Turns one of the asset's recorded lines into a swipe that starts at the enemy. A recording is
 * drawn at random, the enemy's move origin is converted to an input position, and the recorded
 * points are added to it as offsets, with x flipped by the side the target is on. The target
 * decides only that side, so a missing one still yields a line.
 */
#include "game/fighters/AIAttackBehaviourRecordedInputPosition.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "game/fighters/CharacterBase.h"
#include "game/fighters/RecordedInputPositionScriptableObject.h"

namespace Game {

std::vector<engine::Vector2> AIAttackBehaviourRecordedInputPosition::GetMovePositions(
    const engine::Camera& camera, const CharacterBase& self, const CharacterBase* target) const
{
    // No target counts as a dx of 0, which selects the mirrored side below.
    const float dx = target != nullptr ? target->SpinePosition().x - self.SpinePosition().x : 0.0f;
    const int count = static_cast<int>(_recordedInputPositionScriptableObjects.size());
    // The index relies on the integer Range leaving out its upper bound. An empty slot in the list
    // ends in the same error as an empty list.
    const RecordedInputPositionScriptableObject* recording =
        count > 0 ? _recordedInputPositionScriptableObjects[engine::Random::Range(0, count)].get() : nullptr;
    if (recording == nullptr) {
        engine::Log::Error("[AIAttackBehaviourRecordedInputPosition.GetMovePositions] " +
                           engine::Resources::PathOf(*this) + ": no recorded line");
        return {};
    }
    const engine::Vector2 start = GetInputPositionFromWp(camera, self.MoveOriginPosition());
    // With a start of (0.5, 0.4) and an offset of (0.1, 0.2), a target to the right gives (0.6,
    // 0.6), any other case (0.4, 0.6). The offset's z is dropped.
    const float side = dx > 0.0f ? 1.0f : -1.0f;
    std::vector<engine::Vector2> points;
    for (const engine::Vector3& r : recording->NormalizedInputPositions()) {
        points.emplace_back(start.x + side * r.x, start.y + r.y);
    }
    return points;
}

void AIAttackBehaviourRecordedInputPosition::Fields(engine::FieldVisitor& v)
{
    v.Field("_recordedInputPositionScriptableObjects", _recordedInputPositionScriptableObjects);
}

} // namespace Game

PENMARROW_REGISTER_DATA_ASSET(Game::AIAttackBehaviourRecordedInputPosition);
