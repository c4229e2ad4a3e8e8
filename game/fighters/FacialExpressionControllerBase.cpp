/*
 * Holds the rules for changing a fighter's face, while subclasses supply the drawing through
 * ExecChangeFacialExpression. Requests pass through ChangeFacialExpression, which filters them,
 * draws, sets or clears the return timer and records the new type. ManualUpdate has to be called
 * regularly, since it both notices a broken head and runs the timer that brings a damaged face
 * back to default. The debug step is the one path that skips the filter.
 */
#include "game/fighters/FacialExpressionControllerBase.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/TypeRegistry.h"
#include "game/voxel/DestructibleVoxelProxyBlockHead.h"

namespace Game {

// The drawing methods throw here instead of being pure virtual, so the class can still be
// registered as a component, but a subclass must override them.
void FacialExpressionControllerBase::Show() { throw engine::ProgrammingError("Show method is not implemented."); }

void FacialExpressionControllerBase::Hide() { throw engine::ProgrammingError("Hide method is not implemented."); }

void FacialExpressionControllerBase::ExecChangeFacialExpression(FacialExpressionTypes /*facialExpressionType*/)
{
    throw engine::ProgrammingError("ExecChangeFacialExpression is not implemented.");
}

void FacialExpressionControllerBase::Initialize(bool changeEnabled)
{
    _changeFacialExpressionEnabled = changeEnabled;
    ChangeDefaultFacialExpression();
}

void FacialExpressionControllerBase::ChangeFacialExpression(FacialExpressionTypes facialExpressionType)
{
    // Dead is final: once it is current, even the default request from Initialize is dropped.
    // Repeating the current type is dropped too, so a second hit during Damaged does not restart
    // the return timer.
    if (!_changeFacialExpressionEnabled || facialExpressionType == _currentFacialType ||
        _currentFacialType == FacialExpressionTypes::Dead) {
        return;
    }
    ExecChangeFacialExpression(facialExpressionType);
    // Damaged is the one expression that times out. Any other accepted change cancels a pending
    // return, so an old timer cannot fire on a newer face.
    if (facialExpressionType == FacialExpressionTypes::Damaged) {
        StartChangeDefaultFacialExpressionTimer();
    } else {
        StopChangeDefaultFacialExpressionTimer();
    }
    _currentFacialType = facialExpressionType;
}

void FacialExpressionControllerBase::ManualUpdate()
{
    const DestructibleVoxelProxyBlockHead* head = _destructibleVoxelProxyBlockHead.Get();
    // This runs on every update after the head breaks, but once Dead is recorded the request
    // returns early. The return skips the timer, so a damaged face cannot fall back to default in
    // the same update.
    if (head != nullptr && head->IsBroken()) {
        ChangeDeadFacialExpression();
        return;
    }
    if (_autoChangeDefaultFacialExpressionTimer && _autoChangeDefaultFacialExpressionTimer->ManualUpdate()) {
        OnCompletedChangeDefaultFacialExpressionTimer();
    }
}

void FacialExpressionControllerBase::StartChangeDefaultFacialExpressionTimer()
{
    StopChangeDefaultFacialExpressionTimer();
    _autoChangeDefaultFacialExpressionTimer =
        std::make_unique<Utilities::Timer>(_autoChangeDefaultFacialExpressionDuration);
    _autoChangeDefaultFacialExpressionTimer->Start();
}

void FacialExpressionControllerBase::StopChangeDefaultFacialExpressionTimer()
{
    if (_autoChangeDefaultFacialExpressionTimer) {
        _autoChangeDefaultFacialExpressionTimer->Stop();
        _autoChangeDefaultFacialExpressionTimer.reset();
    }
}

void FacialExpressionControllerBase::OnCompletedChangeDefaultFacialExpressionTimer()
{
    // With changes disabled, the default request below returns early, so this call is what makes
    // sure the finished timer is dropped.
    StopChangeDefaultFacialExpressionTimer();
    ChangeDefaultFacialExpression();
}

void FacialExpressionControllerBase::DebugChangeNextFacialExpression()
{
    // The count relies on Dead being the last value: 2 + 1 gives 3 types, so from Dead the next is
    // (2 + 1) % 3 = 0, Default. This way the cycle also leaves Dead, and it does not touch the
    // timer.
    const int typeCount = static_cast<int>(FacialExpressionTypes::Dead) + 1;
    const int next = (static_cast<int>(_currentFacialType) + 1) % typeCount;
    _currentFacialType = static_cast<FacialExpressionTypes>(next);
    ExecChangeFacialExpression(_currentFacialType);
}

void FacialExpressionControllerBase::Fields(engine::FieldVisitor& v)
{
    v.Field("_destructibleVoxelProxyBlockHead", _destructibleVoxelProxyBlockHead);
    v.Field("_autoChangeDefaultFacialExpressionDuration", _autoChangeDefaultFacialExpressionDuration);
    v.Field("_currentFacialType", _currentFacialType);
    v.Field("_changeFacialExpressionEnabled", _changeFacialExpressionEnabled);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::FacialExpressionControllerBase);
