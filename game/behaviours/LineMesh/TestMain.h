#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/behaviours/LineMesh/LineMeshRenderer.h"

namespace Game {

// Shows a ribbon on its own, viewed along the main camera's forward vector.
class TestMain : public engine::Behaviour {
public:
    engine::Ref<LineMeshRenderer> lineMeshRenderer;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override { lineMeshRenderer->ManualStart(); }
    void Update() override;
};

} // namespace Game
