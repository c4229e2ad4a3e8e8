/*
 * Moves the fighter along its line: each physics step the line movers advance, then the spine, the
 * right hand target and the shoulder follow the result, until AbortAttack stops and clears the
 * movers.
 */
#include "game/fighters/Character.h"

#include "engine/core/TypeRegistry.h"
#include "game/behaviours/LineMover.h"

namespace Game {

void Character::AbortAttack()
{
    CharacterBase::AbortAttack();
    StopMoveAndClearLineMovers();
}

void Character::StartMoveLineMovers()
{
    for (const engine::Ref<LineMover>& mover : _lineMovers) {
        mover->StartMove(0);
    }
}

void Character::StopMoveAndClearLineMovers()
{
    for (const engine::Ref<LineMover>& mover : _lineMovers) {
        mover->StopMove();
        mover->Clear();
    }
}

void Character::MoveOnLine(const CharacterList& /*targetCharacters*/)
{
    // UpdateShoulderRotation does nothing until this is set.
    _isMovedOnce = true;
    for (const engine::Ref<LineMover>& mover : _lineMovers) {
        mover->ManualFixedUpdate();
    }
    // Read after the movers have stepped, so the spine takes this step's point.
    MovePosition(_spineLineMover->CurrentMovedPosition());
    MoveRightHandIKTargetByAxis(_spineLineMover->CurrentMovedDirection());
    UpdateTargetShoulderRotation();
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::Character);
