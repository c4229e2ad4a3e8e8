/*
 * Extends the exploder's setup and per-frame update with the data for a view animation: a scale
 * limit, two curves, cached materials and starting scales.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "game/fighters/GimmickExploder.h"

namespace Game {

// An exploder whose view swells and glows while it counts down.
class GimmickBomb : public GimmickExploder {
public:
    void Initialize(const std::shared_ptr<ReinforcementDataScriptableObject>& reinforcement) override;
    void ManualUpdate() override;

    void Fields(engine::FieldVisitor& v) override;

private:
    float _willExplosionMaxViewScaleRate = 1.2f;
    engine::AnimationCurve _willExplosionScaleAnimationCurve;
    engine::AnimationCurve _willExplosionEmissionAnimationCurve;

    std::vector<std::shared_ptr<engine::Material>> _cachedViewMaterialInstances;
    // Each entry is one float, so separate x, y and z scales cannot be kept.
    std::vector<float> _initialViewRendererLocalScales;
};

} // namespace Game
