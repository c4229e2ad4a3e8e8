#pragma once

#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Vector3.h"
#include "game/fighters/InputMotionTypes.h"

namespace Game {

// A line a person drew, as offsets in normalized screen units from its first touch, drawn
// facing right; z is not read.
class RecordedInputPositionScriptableObject : public engine::DataAsset {
public:
    const std::vector<engine::Vector3>& NormalizedInputPositions() const { return _normalizedInputPositions; }
    const std::vector<engine::Vector3>& MirroredNormalizedInputPositions() const
    {
        return _mirroredNormalizedInputPositions;
    }
    // Also rebuilds the mirrored list.
    void SetNormalizedInputPositions(const std::vector<engine::Vector3>& positions);

    void Fields(engine::FieldVisitor& v) override;

private:
    InputMotionTypes _inputMotionTypes = InputMotionTypes::Attack;
    std::vector<engine::Vector3> _normalizedInputPositions;
    std::vector<engine::Vector3> _mirroredNormalizedInputPositions;
};

} // namespace Game
