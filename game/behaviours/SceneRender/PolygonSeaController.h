#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/utilities/Timer.h"

namespace engine {
class MeshRenderer;
class Transform;
} // namespace engine

namespace Utilities {

// A sea plane that follows its target along z and cross-fades its colour: the first colour
// shows at once, every later one fades in over the transition duration of physics time.
class PolygonSeaController : public engine::Behaviour {
public:
    void SetBaseColor(const engine::Color& color);
    void UpdateTransitionRate();

    float TransitionRate() const { return _transitionRate; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    engine::MaterialPropertyBlock& PropertyBlock();
    void SetTransitionRateAndApply(float rate);

    engine::Ref<engine::MeshRenderer> _seaRenderer;
    engine::Ref<engine::Transform> _offsetTarget;
    float _transitionDuration = 1.0f;
    float _transitionRate = 0.0f;
    engine::Vector3 _initialPosition;
    engine::Vector3 _initialOffset;
    engine::Color _beforeBaseColor;
    engine::Color _currentBaseColor;
    std::unique_ptr<engine::MaterialPropertyBlock> _materialPropertyBlock;
    std::unique_ptr<Timer> _transitionTimer;
};

} // namespace Utilities
