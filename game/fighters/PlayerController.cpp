/*
 * Turns the touch input into a stroke and the stroke into movement. ManualUpdate opens, extends
 * and closes the stroke while freezing and restoring the time scale, and it stores whether the
 * finger is up. ManualFixedUpdate reads that stored state to choose between following the line and
 * stopping, so the two share _isUp rather than the input object. The optional draw sound is fed
 * from the same calls and may be null throughout. Initialize has to run first, since the update
 * methods use the character it sets up.
 */
#include "game/fighters/PlayerController.h"

#include "engine/core/Instantiate.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/behaviours/InputController/InputController.h"
#include "game/behaviours/LineMover.h"
#include "game/fighters/CharacterBase.h"
#include "game/fighters/CharacterSkinScriptableObject.h"
#include "game/fighters/CharacterSkinSet.h"
#include "game/fighters/DrawLineSoundPlayer.h"
#include "game/fighters/ICharacter.h"
#include "game/fighters/ParticipantControllerArgs.h"
#include "game/flow/CameraController.h"

namespace Game {

namespace {

constexpr float kPlayerLineMinHeight = 0.6f;

// Drops z, as the stroke is handled in two dimensions.
engine::Vector2 Normalized(const InputController& input)
{
    const engine::Vector3& p = input.NormalizedInputPosition();
    return {p.x, p.y};
}

} // namespace

void PlayerController::Initialize(CharacterSideType sideType, const ParticipantControllerArgs& args,
                                  std::shared_ptr<CharacterArgs> characterArgs,
                                  std::shared_ptr<CharacterSkinScriptableObject> skins,
                                  std::shared_ptr<DestructibleVoxelRagdollArgs> voxelRagdollArgs,
                                  std::shared_ptr<WeaponDataScriptableObject> weapons,
                                  std::shared_ptr<ReinforcementDataScriptableObject> reinforcement, int initialLife,
                                  int initialPower, const std::string& initialSkinId,
                                  const std::string& initialWeaponId, float movableMinHeight)
{
    // The skin is checked before the base call because skins is moved into that call and would be
    // empty afterwards.
    _skinId = skins->IsValidSkinId(initialSkinId) ? initialSkinId : CharacterSkinSet::YellowId;
    ParticipantController::Initialize(sideType, args, std::move(characterArgs), std::move(skins),
                                      std::move(voxelRagdollArgs), std::move(weapons), std::move(reinforcement),
                                      initialLife, initialPower, initialWeaponId);
    _movableSpineMinHeight = movableMinHeight;
    _movableLineMinHeight = kPlayerLineMinHeight;
    _characterBase->SetIsPlayer(true);
    if (args.PlayerDrawLineSoundPlayerEnabled && args.PlayerDrawLineSoundPlayerPrefab) {
        // Created under this transform, so it follows the player. When the sound is disabled or
        // has no prefab the reference stays empty, which is why each later use tests for null.
        _drawLineSoundPlayerInstance = engine::Instantiate(*args.PlayerDrawLineSoundPlayerPrefab, GetTransform());
        _drawLineSoundPlayerInstance->Initialize();
    }
}

void PlayerController::ManualUpdate(const InputController& input, bool allowControl,
                                    const CharacterList& characters)
{
    ParticipantController::ManualUpdate(characters);
    // Stored ahead of the death and control checks, so the fixed step sees the current finger
    // state even while control is denied.
    _isUp = input.IsUp();
    DrawLineSoundPlayer* sound = _drawLineSoundPlayerInstance.Get();
    if (!_characterBase->IsDead() && allowControl) {
        if (input.IsPressed()) {
            _isInputting = true;
            // Time stands still while the stroke is drawn.
            engine::Time::SetTimeScale(0.0f);
            BeginInput(Normalized(input));
            if (sound != nullptr) {
                sound->SetPitchByDrawRate(0.0f);
                sound->TryExecute(true);
            }
        }
        // Requiring _isInputting ignores a release whose press was never accepted, for example one
        // made while allowControl was false. Clearing the flag here also keeps the drawing branch
        // below from running again in the same frame.
        if (input.IsReleased() && _isInputting) {
            _isInputting = false;
            engine::Time::SetTimeScale(1.0f);
            // The lift position is added before EndInput closes the stroke, so the line reaches
            // the point where the finger left.
            ContinuousInput(Normalized(input));
            EndInput();
            if (sound != nullptr) {
                sound->StopTimer();
            }
        }
        if (input.IsDown() && _isInputting) {
            ContinuousInput(Normalized(input));
            OnDrawing();
        }
    }
    if (sound != nullptr) {
        sound->ManualUpdate();
    }
}

// Ties the pitch to how much of the line has been used, but only when the last update added at
// least one position. With 0 added, the pitch and playback are left as they are.
void PlayerController::OnDrawing()
{
    DrawLineSoundPlayer* sound = _drawLineSoundPlayerInstance.Get();
    const LineMover* line = _characterBase->WeaponLineMover();
    if (sound == nullptr || line == nullptr || line->TargetLine() == nullptr ||
        line->TargetLine()->LastAddedPositionCount() < 1) {
        return;
    }
    sound->SetPitchByDrawRate(line->PositionCountRate());
    sound->TryExecute(false);
}

void PlayerController::ManualLateUpdate(const InputController& input)
{
    // Acts on the press alone, so the old line is dropped when a new stroke starts and not again
    // while the finger is held.
    if (input.IsPressed()) {
        CharacterInterface()->StopMoveAndClearLineMovers();
    }
}

void PlayerController::ManualFixedUpdate(const CharacterList& characters)
{
    ParticipantController::ManualFixedUpdate(characters);
    if (_characterBase->IsDead()) {
        return;
    }
    // Arrival is handled before the choice below, so HasMovePosition is asked after the end of the
    // line has been dealt with.
    if (_characterBase->IsArrived()) {
        ArriveToEndOfLine();
    }
    if (_isUp && _characterBase->HasMovePosition()) {
        MoveOnLine();
    } else {
        Stopping();
    }
    if (DrawLineSoundPlayer* sound = _drawLineSoundPlayerInstance.Get()) {
        sound->ManualFixedUpdate();
    }
}

void PlayerController::OnReceivedDamageHandler(const DamageData& damageData, bool needsAbortAttacking,
                                               bool isReceivingDamageWhenReceiveDamage)
{
    ParticipantController::OnReceivedDamageHandler(damageData, needsAbortAttacking,
                                                   isReceivingDamageWhenReceiveDamage);
    // The base reaction runs for every hit, while the attack is cut short only when the caller
    // asks for it.
    if (needsAbortAttacking) {
        _characterBase->AbortAttack();
    }
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::PlayerController);
