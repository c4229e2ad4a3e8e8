#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace Game {

// Keeps normalized pointer positions in order, leaving out repeats of the last one.
class InputPositionRecorder : public engine::Behaviour {
public:
    void AddNormalizedInputPosition(const engine::Vector3& position);
    void ClearPositions() { _normalizedInputPositions.clear(); }
    void Save() {}

    const std::vector<engine::Vector3>& NormalizedInputPositions() const { return _normalizedInputPositions; }

    void Fields(engine::FieldVisitor& v) override;

private:
    std::vector<engine::Vector3> _normalizedInputPositions;
};

} // namespace Game
