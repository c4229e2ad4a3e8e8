/*
 * Fracture creates two independent timers, and Update steps them by hand until each reaches rate 1
 * and is dropped. An empty timer means that its phase is not running, which is also what
 * ScalePieces checks. Derived classes supply the pieces and call ScalePieces after this Update.
 */
#include "game/behaviours/FracturedObjectController.h"

#include <algorithm>

#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/MeshRenderer.h"

namespace Utilities {

void FracturedObjectController::Fracture()
{
    _autoDestroyTimer.emplace(_autoDestroyDuration);
    _autoDestroyTimer->Start();
    _scaleAnimationTimer.emplace(_scaleAnimationDuration);
    _scaleAnimationTimer->Start();
}

void FracturedObjectController::Update()
{
    if (_autoDestroyTimer) {
        _autoDestroyTimer->ManualUpdate();
        if (_autoDestroyTimer->Rate() >= 1.0f) {
            _autoDestroyTimer->Stop();
            // Cleared before the destroy request, so a further update cannot request it twice.
            _autoDestroyTimer.reset();
            engine::Destroy(GetGameObject());
            // The object is on its way out, so the shrink is not stepped any more.
            return;
        }
    }
    if (_scaleAnimationTimer) {
        _scaleAnimationTimer->ManualUpdate();
        if (_scaleAnimationTimer->Rate() >= 1.0f) {
            _scaleAnimationTimer->Stop();
            // From here ScalePieces returns early and the pieces keep the scale they last
            // received.
            _scaleAnimationTimer.reset();
        }
    }
}

float FracturedObjectController::ScaleAnimationRate() const
{
    const float rate = _scaleAnimationTimer ? _scaleAnimationTimer->Rate() : 0.0f;
    // The inner clamp keeps the curve input in range, the outer one its result: a curve that
    // overshoots to 1.2 yields 1, so the scale stops at the target.
    return std::clamp(_scaleAnimationCurve.Evaluate(std::clamp(rate, 0.0f, 1.0f)), 0.0f, 1.0f);
}

void FracturedObjectController::SetSharedMaterials(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers,
                                                   const std::vector<std::shared_ptr<engine::Material>>& materials)
{
    for (const engine::Ref<engine::MeshRenderer>& ref : renderers) {
        // Pieces destroyed since they were listed are skipped.
        if (engine::MeshRenderer* renderer = ref.Get()) {
            renderer->SetSharedMaterials(materials);
        }
    }
}

void FracturedObjectController::Fields(engine::FieldVisitor& v)
{
    v.Field("_autoDestroyDuration", _autoDestroyDuration);
    v.Field("_scaleAnimationCurve", _scaleAnimationCurve);
    v.Field("_scaleAnimationDuration", _scaleAnimationDuration);
    v.Field("_scaleAnimationFromScale", _scaleAnimationFromScale);
    v.Field("_scaleAnimationToScale", _scaleAnimationToScale);
}

} // namespace Utilities
