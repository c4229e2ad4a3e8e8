/*
 * Gives the player and the enemy one shared way to control a fighter. Behaviour data goes in
 * before Initialize, target characters before the first stroke ends, and strokes follow in begin,
 * continue, end order. The state falls into settings visited by Fields, settings copied from the
 * arguments by Initialize, and values fixed by BeginInput that each later point of the stroke
 * reuses.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "game/fighters/CharacterSideType.h"
#include "game/fighters/ControllerBase.h"
#include "game/fighters/ParticipantControllerBehaviour.h"
#include "game/fighters/ParticipantControllerMoveSettings.h"

namespace engine {
class Camera;
}

namespace Game {

class CameraController;
class CharacterArgs;
class CharacterBase;
class CharacterSkinData;
class CharacterSkinScriptableObject;
class DamageData;
class DestructibleVoxelRagdollArgs;
class ICharacter;
class ParticipantControllerArgs;
class ReinforcementDataScriptableObject;
class UIAnnotation;
class UIManager;
class WeaponDataScriptableObject;

// One side's presence in a level: it instantiates and skins its fighter, turns strokes of
// normalized screen positions into the fighter's spine and weapon lines, faces the fighter
// toward its opponent, and shows an enemy's level label. The player and the enemy feed it
// strokes; the level steps it.
class ParticipantController : public ControllerBase {
public:
    using MoveSettings = ParticipantControllerMoveSettings;
    using CharacterList = std::vector<CharacterBase*>;

    // The skin id in use; SetSkin changes it without touching ParticipantBehaviour().SkinId.
    virtual const std::string& SkinId() const { return _skinId; }
    virtual void ManualFixedUpdate(const CharacterList& characters);
    virtual void ManualUpdate(const CharacterList& characters);
    virtual void Initialize(CharacterSideType sideType, const ParticipantControllerArgs& args,
                            std::shared_ptr<CharacterArgs> characterArgs,
                            std::shared_ptr<CharacterSkinScriptableObject> skins,
                            std::shared_ptr<DestructibleVoxelRagdollArgs> voxelRagdollArgs,
                            std::shared_ptr<WeaponDataScriptableObject> weapons,
                            std::shared_ptr<ReinforcementDataScriptableObject> reinforcement, int initialLife,
                            int initialPower, const std::string& initialWeaponId);
    // Does nothing here and is there for derived participants to override.
    virtual void StartFight() {}
    virtual void OnReceivedDamageHandler(const DamageData& damageData, bool needsAbortAttacking,
                                         bool isReceivingDamageWhenReceiveDamage);

    // Strokes: the first point is pinned to the fighter's move origin, later ones keep their
    // offset from it, projected onto the stage plane z = 0.
    void BeginInput(const engine::Vector2& normalizedPosition);
    // Needs an earlier BeginInput, which sets the offsets applied to the point.
    void ContinuousInput(const engine::Vector2& normalizedPosition);
    void EndInput(const engine::Vector2& normalizedPosition);
    // Ends the stroke with the points it already has.
    void EndInput();
    // False, and zero, when the ray through the point misses the plane or there is no camera
    // or screen.
    bool CalcInputWorldPosition(const engine::Vector2& normalizedPosition, engine::Vector3& worldPosition) const;
    engine::Vector2 CalcInputNormalizedPosition(const engine::Vector3& worldPosition) const;
    // Has no effect unless the last LookToNearestParticipant found the facing unchanged.
    void AddLastPositionToSpineLineMover();

    void LookToNearestParticipant();
    void Stopping();
    void ArriveToEndOfLine();
    void MoveOnLine();
    void LookBySide(float side);
    void SetSkin(const std::string& skinId, const CharacterSkinData& skin);
    void ChangeWeapon(const std::string& weaponId);
    void ConfirmResult();
    void SetBehaviourData(const ParticipantControllerBehaviour& data);
    // Copies the list but not the fighters: the pointers must stay valid for as long as turning or
    // moving may use them, and a later change to the caller's list needs another call.
    void SetTargetCharacters(const CharacterList& characters) { _targetCharacters = characters; }
    void SetAttackEnabled(bool enabled);
    void SetAttackSettingsId(const std::string& id) { _participantBehaviour.AttackSettingsId = id; }
    void SetDurabilitySettingsId(const std::string& id) { _participantBehaviour.DurabilitySettingsId = id; }
    bool IsOwnCharacter(const CharacterBase* character) const;
    engine::Vector3 GetMoveOriginPosition() const;

    bool IsEnemy() const;
    bool IsDead() const;
    // Null until Initialize has created the fighter.
    CharacterBase* ControlCharacter() const { return _characterBase.Get(); }
    const ParticipantControllerBehaviour& ParticipantBehaviour() const { return _participantBehaviour; }
    std::string WeaponId() const;
    const std::string& AttackSettingsId() const { return _participantBehaviour.AttackSettingsId; }
    const std::string& DurabilitySettingsId() const { return _participantBehaviour.DurabilitySettingsId; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    ICharacter* CharacterInterface() const;
    engine::Camera* InputCamera() const;

    // The template that Initialize instantiates, not the fighter in play.
    std::shared_ptr<CharacterBase> _characterBasePrefab;
    ParticipantControllerBehaviour _participantBehaviour;
    // Floors for a fighter of scale 1, multiplied by its lossy x scale when used.
    float _movableLineMinHeight = 0.4f;
    float _movableSpineMinHeight = 0.4f;
    float _enabledLookRotationByAxisMagThreshold = 0.1f;
    bool _enabledSwing = false;
    float _autoSwingPeriod = 1.0f;
    bool _isDebugInput = false;
    float _debugInputAxisX = 0.0f;
    float _debugInputAxisY = 0.0f;
    float _debugInputAxisZ = 0.0f;
    bool _isInvincible = false;

    // The fighter's ICharacter component (the fighter itself in this game).
    engine::Ref<engine::Component> _characterInterface;
    // The fighter in play, a child of this participant's transform.
    engine::Ref<CharacterBase> _characterBase;
    CharacterList _targetCharacters;
    engine::Vector3 _moveOriginWhenBeginInput;
    // Touch position minus move origin at the start of the stroke; subtracted from each later
    // point.
    engine::Vector3 _movePositionOffset;
    // Move origin minus spine at the start of the stroke; subtracting it from a weapon point gives
    // the matching spine point.
    engine::Vector3 _spineToMoveOriginOffset;
    engine::Ref<UIManager> _uiManager;
    // Comes from SetBehaviourData or SetSkin, and is what Initialize looks up.
    std::string _skinId;
    bool _needsMovePositionOffsetWhenInput = false;
    bool _interpLinePositionWithBeginMovePositionEnabled = true;
    bool _invalidInputVisualizerEnabled = false;
    float _currentSwingRate = 0.0f;
    // Facing after the last turn; an x of 0 means there is none to compare with.
    engine::Vector3 _currentLookAxis;
    // Written by LookToNearestParticipant and read by AddLastPositionToSpineLineMover within the
    // same EndInput.
    bool _needsAddEndPositionToSpineLineMover = false;
    // Either this or _alwaysFreeMoveEnabled lifts the height floors and turns on the stage tests.
    bool _needsFreeMove = false;
    bool _lookNearestCharacterOnLineEnabled = false;
    bool _extendEndOfMovableLineEnabled = false;
    // Not multiplied by the fighter's scale, unlike the minimum heights.
    float _extendEndOfMovableLineLength = 0.0f;
    // Stands in for a point whose ray misses the stage plane.
    engine::Vector3 _lastInputWorldPosition;
    // When false, a stage hit can still be marked but the point is kept.
    bool _inputPenetrationCheckEnabled = false;
    bool _alwaysFreeMoveEnabled = false;
    bool _weaponAttackingBoundsToggleWhenAttackEnabled = false;
    // Scratch space for HitsStage; its contents mean nothing between calls.
    std::array<engine::RaycastHit, 10> _raycastResults{};
    engine::Ref<UIAnnotation> _uiLevelAnnotation;
    bool _uiLevelAnnotationEnabled = false;
    engine::Ref<CameraController> _cameraController;
    // Applied in EndInput, just before the line is completed.
    float _decreaseSpeedFactorWhenStartMove = 1.0f;
    // Applied in ArriveToEndOfLine, for a CharacterPID fighter only.
    float _decreaseSpeedFactorWhenEndMove = 1.0f;

private:
    void ContinuousInputInternalFromNormalizedInputPosition(const engine::Vector2& normalizedPosition);
    void ContinuousInputInternalFromWorldPosition(const engine::Vector3& worldPosition);
    // The free-move tests of a point; false when the penetration check rejects it.
    bool AcceptsFreeMovePoint(const engine::Vector3& weaponPoint, const engine::Vector3& spinePoint);
    bool HitsStage(const engine::Vector3& origin, const engine::Vector3& direction, float distance);
    void RejectedInput(const engine::Vector3& weaponPoint) const;
    void ShowLevelAnnotation();
};

} // namespace Game
