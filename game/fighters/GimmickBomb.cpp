/*
 * Makes a bomb glow and swell while its explosion timer runs. Initialize records each view's
 * material and starting scale, and ManualUpdate reads the timer's rate, evaluates two curves with
 * it and applies the results to the views. It changes nothing before a timer exists or after the
 * bomb breaks.
 */
#include "game/fighters/GimmickBomb.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Game {

namespace {

constexpr const char* EXPLOSION_EMISSION_RATE = "_ExplosionEmissionRate";

} // namespace

void GimmickBomb::Initialize(const std::shared_ptr<ReinforcementDataScriptableObject>& reinforcement)
{
    GimmickExploder::Initialize(reinforcement);
    for (const engine::Ref<engine::MeshRenderer>& renderer : _viewMeshRenderers) {
        engine::MeshRenderer* view = renderer.Get();
        // A missing renderer still adds an entry to both lists, so that index i means the same
        // view in all three.
        _cachedViewMaterialInstances.push_back(view != nullptr ? view->GetMaterial() : nullptr);
        _initialViewRendererLocalScales.push_back(view != nullptr ? view->GetTransform()->LocalScale().x : 0.0f);
    }
}

void GimmickBomb::ManualUpdate()
{
    GimmickExploder::ManualUpdate();
    if (_isBroken || _explosionTimer == nullptr) {
        return;
    }
    const float t = _explosionTimer->Rate();
    const float glow = _willExplosionEmissionAnimationCurve.Evaluate(t);
    // Clamped so that the scale stays between the starting size and the maximum; the glow is
    // passed on as the curve gives it.
    const float swell = engine::Clamp01(_willExplosionScaleAnimationCurve.Evaluate(t));
    for (std::size_t i = 0; i < _cachedViewMaterialInstances.size(); ++i) {
        engine::MeshRenderer* view = _viewMeshRenderers[i].Get();
        if (view == nullptr) {
            continue;
        }
        if (_cachedViewMaterialInstances[i] != nullptr) {
            _cachedViewMaterialInstances[i]->SetFloat(EXPLOSION_EMISSION_RATE, glow);
        }
        const float s0 = _initialViewRendererLocalScales[i];
        // Blends from the starting scale to its maximum: with s0 = 2, a rate of 1.5 and swell 0.5,
        // this is 2 + 0.5 * (3 - 2) = 2.5. Starting from the recorded scale keeps the growth from
        // adding up over frames. Only x was recorded, so the view becomes uniform on its three
        // axes.
        const float scale = s0 + swell * (s0 * _willExplosionMaxViewScaleRate - s0);
        view->GetTransform()->SetLocalScale(engine::Vector3(scale, scale, scale));
    }
}

void GimmickBomb::Fields(engine::FieldVisitor& v)
{
    GimmickExploder::Fields(v);
    v.Field("_willExplosionMaxViewScaleRate", _willExplosionMaxViewScaleRate);
    v.Field("_willExplosionScaleAnimationCurve", _willExplosionScaleAnimationCurve);
    v.Field("_willExplosionEmissionAnimationCurve", _willExplosionEmissionAnimationCurve);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::GimmickBomb);
