/*
 * Keeps a drawn line beside its left-right mirror, so a reader can take either facing without
 * flipping points.
 */
#include "game/fighters/RecordedInputPositionScriptableObject.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void RecordedInputPositionScriptableObject::SetNormalizedInputPositions(const std::vector<engine::Vector3>& positions)
{
    _normalizedInputPositions = positions;
    // Emptied first so that a second call replaces the mirror instead of appending to it.
    _mirroredNormalizedInputPositions.clear();
    for (const engine::Vector3& p : positions) {
        // Only x changes sign: (0.2, 0.5, 0) becomes (-0.2, 0.5, 0).
        _mirroredNormalizedInputPositions.emplace_back(-p.x, p.y, p.z);
    }
}

void RecordedInputPositionScriptableObject::Fields(engine::FieldVisitor& v)
{
    v.Field("_inputMotionTypes", _inputMotionTypes);
    v.Field("_normalizedInputPositions", _normalizedInputPositions);
    v.Field("_mirroredNormalizedInputPositions", _mirroredNormalizedInputPositions);
}

} // namespace Game

PENMARROW_REGISTER_DATA_ASSET(Game::RecordedInputPositionScriptableObject);
