#pragma once

#include "engine/core/Vector3.h"
#include "game/fighters/GimmickBehaviour.h"

namespace Game {

// A view part that turns by a fixed rotation each physics step while its gimmick is intact.
class GimmickSawView : public GimmickBehaviour {
public:
    void ManualFixedUpdate() override;

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Vector3 _deltaRotationDegree;
};

} // namespace Game
