/*
 * Slides a sea object along z with a target and drives its material's change from one base colour
 * to the next. SetBaseColor writes both colours and starts the timer, FixedUpdate ticks it, and
 * its callbacks write the rate; these writes share one property block. The first colour change
 * only creates the timer and goes straight to rate 1.
 */
#include "game/behaviours/SceneRender/PolygonSeaController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

namespace Utilities {

void PolygonSeaController::Awake()
{
    _initialPosition = GetTransform()->Position();
    if (_offsetTarget.IsAlive()) {
        // Only z is used later: a sea at 50 and a target at 10 store 40, and a target at 25 then
        // puts the sea at 65.
        _initialOffset = _initialPosition - _offsetTarget->Position();
    }
}

void PolygonSeaController::FixedUpdate()
{
    if (_offsetTarget.IsAlive()) {
        GetTransform()->SetPosition(
            {_initialPosition.x, _initialPosition.y, _offsetTarget->Position().z + _initialOffset.z});
    }
    if (_transitionTimer != nullptr) {
        _transitionTimer->ManualFixedUpdate();
    }
}

engine::MaterialPropertyBlock& PolygonSeaController::PropertyBlock()
{
    if (_materialPropertyBlock == nullptr) {
        _materialPropertyBlock = std::make_unique<engine::MaterialPropertyBlock>();
    }
    // Refreshed on each call, so a setter changes its own entries and writes the rest back as they
    // were.
    _seaRenderer->GetPropertyBlock(*_materialPropertyBlock);
    return *_materialPropertyBlock;
}

void PolygonSeaController::UpdateTransitionRate()
{
    engine::MaterialPropertyBlock& block = PropertyBlock();
    block.SetFloat("_TransitionRate", _transitionRate);
    _seaRenderer->SetPropertyBlock(block);
}

void PolygonSeaController::SetTransitionRateAndApply(float rate)
{
    _transitionRate = rate;
    UpdateTransitionRate();
}

void PolygonSeaController::SetBaseColor(const engine::Color& color)
{
    // The old colour is the last one requested, even if its transition has not finished.
    _beforeBaseColor = _currentBaseColor;
    _currentBaseColor = color;
    engine::MaterialPropertyBlock& block = PropertyBlock();
    block.SetColor("_BeforeBaseColor", _beforeBaseColor);
    block.SetColor("_BaseColor", _currentBaseColor);
    // Must come before the rate is applied: that call refills the same block from the renderer and
    // would lose colours not yet set.
    _seaRenderer->SetPropertyBlock(block);
    if (_transitionTimer != nullptr) {
        SetTransitionRateAndApply(0.0f);
        _transitionTimer->Start();
        return;
    }
    _transitionTimer = std::make_unique<Timer>(_transitionDuration);
    _transitionTimer->OnUpdate.Subscribe([this](float rate) { SetTransitionRateAndApply(rate); });
    // Ends on exactly 1, whatever rate the last update passed.
    _transitionTimer->OnCompleted.Subscribe([this] { SetTransitionRateAndApply(1.0f); });
    SetTransitionRateAndApply(1.0f);
}

void PolygonSeaController::Fields(engine::FieldVisitor& v)
{
    v.Field("_seaRenderer", _seaRenderer);
    v.Field("_offsetTarget", _offsetTarget);
    v.Field("_transitionDuration", _transitionDuration);
    v.Field("_transitionRate", _transitionRate);
    v.Field("_initialPosition", _initialPosition);
    v.Field("_initialOffset", _initialOffset);
    v.Field("_beforeBaseColor", _beforeBaseColor);
    v.Field("_currentBaseColor", _currentBaseColor);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::PolygonSeaController);
