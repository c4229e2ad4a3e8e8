#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "game/utilities/Timer.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace Utilities {

// A self-driven pre-fractured object: once told to fracture it shrinks its pieces along a curve
// and destroys its whole object after a delay.
class FracturedObjectController : public engine::Behaviour {
public:
    virtual void Initialize() = 0;
    virtual void SetMaterials(const std::vector<std::shared_ptr<engine::Material>>& /*materials*/) {}
    // Starts, or restarts, the countdown and the shrink.
    virtual void Fracture();

    void Fields(engine::FieldVisitor& v) override;

protected:
    // Steps the countdown, which destroys the object at its end, then the shrink.
    void Update() override;
    // While the shrink runs: every piece scaled along the curve.
    template <class Body>
    void ScalePieces(const std::vector<engine::Ref<Body>>& bodies) const;
    static void SetSharedMaterials(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers,
                                   const std::vector<std::shared_ptr<engine::Material>>& materials);

private:
    float ScaleAnimationRate() const;
    bool IsRunningScaleAnimationTime() const { return _scaleAnimationTimer.has_value(); }

    float _autoDestroyDuration = 1.0f;
    engine::AnimationCurve _scaleAnimationCurve;
    float _scaleAnimationDuration = 1.0f;
    engine::Vector3 _scaleAnimationFromScale = engine::Vector3::one;
    engine::Vector3 _scaleAnimationToScale = engine::Vector3::zero;
    std::optional<Timer> _autoDestroyTimer;
    std::optional<Timer> _scaleAnimationTimer;
};

template <class Body>
void FracturedObjectController::ScalePieces(const std::vector<engine::Ref<Body>>& bodies) const
{
    if (!IsRunningScaleAnimationTime()) {
        return;
    }
    const engine::Vector3 scale = engine::Vector3::Lerp(_scaleAnimationFromScale, _scaleAnimationToScale,
                                                        ScaleAnimationRate());
    for (auto body = bodies.rbegin(); body != bodies.rend(); ++body) {
        if (const Body* alive = body->Get()) {
            alive->GetTransform()->SetLocalScale(scale);
        }
    }
}

} // namespace Utilities
