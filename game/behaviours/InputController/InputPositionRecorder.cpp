/*
 * Builds up a visited list of positions, comparing each new one with the last one kept.
 */
#include "game/behaviours/InputController/InputPositionRecorder.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

namespace {

// Closer than this (squared) counts as the same position.
constexpr float kSameSqrDistance = 1e-10f;

} // namespace

void InputPositionRecorder::AddNormalizedInputPosition(const engine::Vector3& position)
{
    // The empty check must come first because back() needs an element. Skipped positions do not
    // move the reference, so a slow drift is still recorded once it adds up to 0.00001.
    if (!_normalizedInputPositions.empty() &&
        (position - _normalizedInputPositions.back()).SqrMagnitude() < kSameSqrDistance) {
        return;
    }
    _normalizedInputPositions.push_back(position);
}

void InputPositionRecorder::Fields(engine::FieldVisitor& v)
{
    v.Field("_normalizedInputPositions", _normalizedInputPositions);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::InputPositionRecorder);
