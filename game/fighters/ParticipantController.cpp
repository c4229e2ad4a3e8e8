/*
 * Drives one fighter of a level from strokes drawn on the screen. Initialize must run first, as it
 * creates the fighter the stroke methods work on. A stroke then runs through BeginInput,
 * ContinuousInput and EndInput: each point is projected onto the plane z = 0, shifted by an offset
 * fixed at the start, limited in height or tested against the stage, and appended to a weapon line
 * and a spine line. EndInput turns the fighter and starts it moving, MoveOnLine steps it, and
 * ArriveToEndOfLine clears the lines. The turn and the movement both read _targetCharacters.
 */
#include "game/fighters/ParticipantController.h"

#include <algorithm>
#include <span>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ray.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "game/behaviours/DamageData.h"
#include "game/fighters/CharacterBase.h"
#include "game/fighters/CharacterPID.h"
#include "game/fighters/CharacterSkinData.h"
#include "game/fighters/CharacterSkinScriptableObject.h"
#include "game/fighters/CharacterSkinSet.h"
#include "game/fighters/CharacterUtilities.h"
#include "game/fighters/EnemyAIController.h"
#include "game/fighters/ICharacter.h"
#include "game/fighters/ParticipantControllerArgs.h"
#include "game/flow/CameraController.h"
#include "game/voxel/DestructibleVoxelRagdoll.h"
#include "game/progression/UIAnnotation.h"
#include "game/progression/UIAnnotationPool.h"
#include "game/progression/UIManager.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

namespace {

// Stage geometry that drawn input may not pass through: layers 13 and 14.
constexpr std::uint32_t kStageLayerMask = 0x6000;
// Reach of the camera test in AcceptsFreeMovePoint. It is fixed rather than measured to the drawn
// point, so stage geometry lying behind the point counts as a hit too.
constexpr float kCameraRayDistance = 10000.0f;
// Shorter vectors count as having no direction, which keeps DirectionOrZero from dividing by zero.
constexpr float kMinDirectionLength = 0.00001f;

// Normalizes v, so (0, 3, 4) with length 5 gives (0, 0.6, 0.8), while two coinciding points give
// zero. AcceptsFreeMovePoint leans on that: a zero direction has y = 0 and so skips the downward
// test.
engine::Vector3 DirectionOrZero(const engine::Vector3& v)
{
    const float length = v.Magnitude();
    return length < kMinDirectionLength ? engine::Vector3::zero : v / length;
}

std::string FormatLevelLabel(int level) { return "Lv." + std::to_string(level); }

} // namespace

// Casts back from the component that Initialize stored. Null before then, and callers use the
// result directly, so they need an initialized participant.
ICharacter* ParticipantController::CharacterInterface() const
{
    return dynamic_cast<ICharacter*>(_characterInterface.Get());
}

// Asks the controller at each call instead of caching the camera, so a change of camera is
// followed. On null the two projections give up and AcceptsFreeMovePoint skips its camera test.
engine::Camera* ParticipantController::InputCamera() const
{
    const CameraController* controller = _cameraController.Get();
    return controller != nullptr ? controller->CameraEntity() : nullptr;
}

// Sets things up in order: references, fighter, stroke settings, level label. SetBehaviourData has
// to run earlier for its skin id to count, because _skinId is read here. The shared pointers
// passed on to the fighter are moved from and empty afterwards; skins is only used for the lookup.
void ParticipantController::Initialize(CharacterSideType sideType, const ParticipantControllerArgs& args,
                                       std::shared_ptr<CharacterArgs> characterArgs,
                                       std::shared_ptr<CharacterSkinScriptableObject> skins,
                                       std::shared_ptr<DestructibleVoxelRagdollArgs> voxelRagdollArgs,
                                       std::shared_ptr<WeaponDataScriptableObject> weapons,
                                       std::shared_ptr<ReinforcementDataScriptableObject> reinforcement,
                                       int initialLife, int initialPower, const std::string& initialWeaponId)
{
    InitializeInternal();
    _uiManager = args.UIManager;
    _cameraController = args.CameraController();

    CharacterBase* character = engine::Instantiate(*_characterBasePrefab, GetTransform());
    // Two casts, because the stored reference is to a Component: the first finds the fighter's
    // ICharacter side, the second crosses over to its component base. A fighter without ICharacter
    // leaves the reference null.
    _characterInterface = dynamic_cast<engine::Component*>(dynamic_cast<ICharacter*>(character));
    _characterBase = character;
    _lookNearestCharacterOnLineEnabled = args.MoveSettings.LookNearestCharacterOnLineEnabled;

    std::optional<CharacterSkinData> skin = skins->BuildData(_skinId);
    // An unknown id falls back by side. If the fallback cannot be built either, skin stays empty,
    // ColoringData becomes null and SetSkin is not called.
    if (!skin) {
        const std::string fallback =
            sideType == CharacterSideType::Player ? CharacterSkinSet::YellowId : CharacterSkinSet::PurpleId;
        engine::Log::Warning("[ParticipantController.Initialize] skin data not found for id: " + _skinId +
                             " -> fallback: " + fallback);
        skin = skins->BuildData(fallback);
    }

    CharacterBase::CharacterBaseArgs characterBaseArgs;
    characterBaseArgs.CharacterSideType = sideType;
    characterBaseArgs.CharacterArgs = std::move(characterArgs);
    characterBaseArgs.ColoringData = skin ? std::make_shared<CharacterSkinData>(*skin) : nullptr;
    characterBaseArgs.DestructibleVoxelRagdollArgs = std::move(voxelRagdollArgs);
    characterBaseArgs.WeaponDataScriptableObject = std::move(weapons);
    characterBaseArgs.ReinforcementDataScriptableObject = std::move(reinforcement);
    characterBaseArgs.InitialMainWeaponId = initialWeaponId;
    characterBaseArgs.InitialPowerLevel = initialPower;
    characterBaseArgs.InitialLifeLevel = initialLife;
    character->Initialize(characterBaseArgs);
    if (skin) {
        character->SetSkin(*skin);
    }
    // The handler is virtual, so an override in a derived participant is the one that gets called.
    // Damage reported during the fighter's own Initialize comes too early to arrive here.
    character->OnReceivedDamage.Subscribe(this, &ParticipantController::OnReceivedDamageHandler);

    _extendEndOfMovableLineEnabled = args.ExtendEndOfMovableLineEnabled;
    _extendEndOfMovableLineLength = args.ExtendEndOfMovableLineLength;
    _needsFreeMove = args.NeedsFreeMove;
    _movableLineMinHeight = args.MovableLineMinHeight;
    _movableSpineMinHeight = args.MovableSpineMinHeight;
    _interpLinePositionWithBeginMovePositionEnabled = args.InterpLinePositionWithBeginMovePositionEnabled;
    _invalidInputVisualizerEnabled = args.InvalidInputVisualizerEnabled;
    _inputPenetrationCheckEnabled = args.InputPenetrationCheckEnabled;
    _alwaysFreeMoveEnabled = args.AlwaysFreeMoveEnabled;
    _decreaseSpeedFactorWhenStartMove = args.MoveSettings.DecreaseSpeedFactorWhenStartMove;
    _decreaseSpeedFactorWhenEndMove = args.MoveSettings.DecreaseSpeedFactorWhenEndMove;
    _weaponAttackingBoundsToggleWhenAttackEnabled = args.WeaponAttackingBoundsToggleWhenAttackEnabled;

    // A label is picked for either side, though only an enemy shows it. Without a UI manager or
    // pool the reference stays empty and the label code does nothing.
    if (UIManager* ui = _uiManager.Get()) {
        if (UIAnnotationPool* pool = ui->UIParticipantLevelAnnotationPool()) {
            _uiLevelAnnotation = pool->PickAnnotation();
        }
    }
    _uiLevelAnnotationEnabled = args.UILevelAnnotationEnabled;
    // Comes last because it needs the initialized fighter for the level and the flag copied just
    // above.
    ShowLevelAnnotation();
}

// Writes the label text once, for example "Lv.3" for life level 3. ManualUpdate only moves the
// label, so the text keeps the level read here.
void ParticipantController::ShowLevelAnnotation()
{
    if (!IsEnemy() || !_uiLevelAnnotationEnabled) {
        return;
    }
    if (UIAnnotation* label = _uiLevelAnnotation.Get()) {
        // Off screen until the first frame step moves it to the head.
        label->Show({0.0f, 10000.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, FormatLevelLabel(_characterBase->CurrentLifeLevel()),
                    true);
    }
}

// Steps the fighter before placing the label, so the label follows the head position of this frame
// and not of the one before.
void ParticipantController::ManualUpdate(const CharacterList& characters)
{
    _characterBase->ManualUpdate(characters);
    if (!IsEnemy() || !_uiLevelAnnotationEnabled) {
        return;
    }
    UIManager* ui = _uiManager.Get();
    UIAnnotation* label = _uiLevelAnnotation.Get();
    if (ui != nullptr && label != nullptr) {
        ui->SetAnnotationPosition(*label, _characterBase->ControlDestructibleVoxelRagdoll()->HeadPosition());
    }
}

void ParticipantController::ManualFixedUpdate(const CharacterList& characters)
{
    _characterBase->ManualFixedUpdate(characters);
}

// Only a hit that aborts the fighter's attack is logged and gets a damage number. If the receiver
// or the UI manager is gone, the hit is logged without a number.
void ParticipantController::OnReceivedDamageHandler(const DamageData& damageData, bool needsAbortAttacking,
                                                    bool isReceivingDamageWhenReceiveDamage)
{
    if (!needsAbortAttacking) {
        return;
    }
    Utilities::LoggerProxy::Log("[ParticipantController.OnReceivedDamageHandler] damageData: " +
                                std::to_string(damageData.Damage) + ", damageValue: " +
                                std::to_string(damageData.Damage) + ", needsAbortAttacking: True" +
                                ", isReceivingDamageWhenReceiveDamage: " +
                                (isReceivingDamageWhenReceiveDamage ? "True" : "False"));
    UIManager* ui = _uiManager.Get();
    const engine::GameObject* receiver = damageData.ReceiverGameObject.Get();
    if (ui != nullptr && receiver != nullptr) {
        ui->ShowHitDamageAnnotation(receiver->GetTransform()->Position(), static_cast<float>(damageData.Damage));
    }
}

// Intersects the camera ray with the stage plane. A point on the ray has z = origin.z + t *
// direction.z, so t = origin.z / d with d = -direction.z. From z = -10 with direction z 0.5, d is
// -0.5 and t is 20, and -10 + 20 * 0.5 = 0. The output is zeroed first, so it is defined on every
// failing path.
bool ParticipantController::CalcInputWorldPosition(const engine::Vector2& normalizedPosition,
                                                   engine::Vector3& worldPosition) const
{
    worldPosition = engine::Vector3::zero;
    const engine::Camera* camera = InputCamera();
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    if (camera == nullptr || device.ScreenWidth() == 0 || device.ScreenHeight() == 0) {
        return false;
    }
    const engine::Ray ray = camera->ScreenPointToRay({normalizedPosition.x * static_cast<float>(device.ScreenWidth()),
                                                      normalizedPosition.y * static_cast<float>(device.ScreenHeight()),
                                                      0.0f});
    engine::Vector3 origin = ray.origin;
    // Keeps the start on the negative side of the plane. For a ray heading toward +z, a start at z
    // = 0 or beyond would make t zero or negative and the point would be refused.
    origin.z = std::min(origin.z, -0.01f);
    // The plane z = 0 with normal (0, 0, -1).
    const float d = -ray.Direction().z;
    // A ray parallel to the plane never crosses it, and d is the divisor below.
    if (engine::Approximately(d, 0.0f)) {
        return false;
    }
    const float t = origin.z / d;
    // A negative t puts the plane behind the ray. The negated form also refuses NaN.
    if (!(t > 0.0f)) {
        return false;
    }
    worldPosition = origin + ray.Direction() * t;
    return true;
}

// The way back from CalcInputWorldPosition: screen x 960 on a 1920 wide screen gives 0.5. Zero
// stands for a missing camera or screen but is also a real position, so a caller cannot tell the
// two apart.
engine::Vector2 ParticipantController::CalcInputNormalizedPosition(const engine::Vector3& worldPosition) const
{
    const engine::Camera* camera = InputCamera();
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    if (camera == nullptr || device.ScreenWidth() == 0 || device.ScreenHeight() == 0) {
        return engine::Vector2::zero;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(worldPosition);
    return {screen.x / static_cast<float>(device.ScreenWidth()), screen.y / static_cast<float>(device.ScreenHeight())};
}

// Starts a stroke at the fighter wherever the touch lands. A touch at x = 3 with the move origin
// at x = 1 gives an offset of 2, so that touch maps to 1 and a later one at x = 5 maps to 3.
void ParticipantController::BeginInput(const engine::Vector2& normalizedPosition)
{
    // Clears the previous lines first, so that old points do not mix with the new stroke.
    CharacterInterface()->StopMoveAndClearLineMovers();
    if (_weaponAttackingBoundsToggleWhenAttackEnabled) {
        // Stays off while the stroke is drawn; EndInput turns it on again, so each begun stroke
        // has to be ended.
        _characterBase->SetWeaponAttackingBoundsEnabled(false);
    }
    engine::Vector3 touched;
    CalcInputWorldPosition(normalizedPosition, touched);
    // Gives later points something to fall back on when their ray misses the plane.
    _lastInputWorldPosition = touched;
    _moveOriginWhenBeginInput = _characterBase->MoveOriginPosition();
    _movePositionOffset = touched - _moveOriginWhenBeginInput;
    const engine::Vector3 spine = _characterBase->SpinePosition();
    // Starts the spine line at the spine itself. The offset below then maps the first drawn point
    // back to this same place, before any height limit.
    _characterBase->AddPositionToSpineLineMover(spine);
    _spineToMoveOriginOffset = _moveOriginWhenBeginInput - spine;
    ContinuousInputInternalFromNormalizedInputPosition(normalizedPosition);
}

void ParticipantController::ContinuousInput(const engine::Vector2& normalizedPosition)
{
    ContinuousInputInternalFromNormalizedInputPosition(normalizedPosition);
}

// A point that misses the plane repeats the last stored position, so the stroke holds its place
// instead of jumping to zero.
void ParticipantController::ContinuousInputInternalFromNormalizedInputPosition(
    const engine::Vector2& normalizedPosition)
{
    engine::Vector3 world;
    if (!CalcInputWorldPosition(normalizedPosition, world)) {
        world = _lastInputWorldPosition;
    }
    _lastInputWorldPosition = world;
    ContinuousInputInternalFromWorldPosition(world);
}

void ParticipantController::ContinuousInputInternalFromWorldPosition(const engine::Vector3& worldPosition)
{
    const engine::Vector3 q = worldPosition - _movePositionOffset;
    const engine::Vector3& o = _spineToMoveOriginOffset;
    const float k = _characterBase->GetTransform()->LossyScale().x;
    if (!_needsFreeMove && !_alwaysFreeMoveEnabled) {
        _characterBase->AddPositionToWeaponMover({q.x, std::max(q.y, _movableLineMinHeight * k), q.z});
        // The spine floor applies to the move origin's height, before the offset is taken off, so
        // the spine point itself may lie below it.
        _characterBase->AddPositionToSpineLineMover(
            {q.x - o.x, std::max(q.y, _movableSpineMinHeight * k) - o.y, q.z - o.z});
        return;
    }
    const engine::Vector3 spinePoint = q - o;
    if (!AcceptsFreeMovePoint(q, spinePoint)) {
        return;
    }
    _characterBase->AddPositionToWeaponMover(q);
    _characterBase->AddPositionToSpineLineMover(spinePoint);
    // An accepted point wipes the marks left by refused ones.
    if (_invalidInputVisualizerEnabled) {
        _characterBase->ClearInvalidInputVisualizerLineMover();
    }
}

// Tests the view from the camera to the point, then the new piece of the spine line. A hit reports
// the point to RejectedInput but refuses it only while _inputPenetrationCheckEnabled is set; with
// the check off the result is always true.
bool ParticipantController::AcceptsFreeMovePoint(const engine::Vector3& weaponPoint,
                                                 const engine::Vector3& spinePoint)
{
    if (const engine::Camera* camera = InputCamera()) {
        const engine::Vector3 c = camera->GetTransform()->Position();
        if (HitsStage(c, DirectionOrZero(weaponPoint - c), kCameraRayDistance)) {
            RejectedInput(weaponPoint);
            if (_inputPenetrationCheckEnabled) {
                return false;
            }
        }
    }
    // Checks only the piece from the line's current end to the new point, over its own length.
    // With fewer than two points, as at the start of a stroke, the test is skipped.
    if (_characterBase->SpineLineMoverPositionCount() >= 2) {
        const engine::Vector3 e = _characterBase->GetEndPositionOfSpineLineMover();
        const engine::Vector3 u = DirectionOrZero(spinePoint - e);
        // Only a stroke going down can be pushed into the stage.
        if (u.y < 0.0f && HitsStage(e, u, (spinePoint - e).Magnitude())) {
            RejectedInput(weaponPoint);
            if (_inputPenetrationCheckEnabled) {
                return false;
            }
        }
    }
    return true;
}

// Only the number of hits matters. The hits land in a reused member buffer, which spares an
// allocation per point and is why the method is not const.
bool ParticipantController::HitsStage(const engine::Vector3& origin, const engine::Vector3& direction, float distance)
{
    return engine::Physics::RaycastNonAlloc(origin, direction, std::span<engine::RaycastHit>(_raycastResults),
                                            distance, kStageLayerMask) > 0;
}

// Only marks the point for the visualizer; whether it is dropped is decided in
// AcceptsFreeMovePoint.
void ParticipantController::RejectedInput(const engine::Vector3& weaponPoint) const
{
    if (_invalidInputVisualizerEnabled) {
        _characterBase->AddPositionToInvalidInputVisualizerLineMover(weaponPoint);
    }
}

// Adds the release point before finishing, so the line can reach the place where the stroke ended.
void ParticipantController::EndInput(const engine::Vector2& normalizedPosition)
{
    ContinuousInputInternalFromNormalizedInputPosition(normalizedPosition);
    EndInput();
}

// Finishes the stroke. With a line to follow, it slows the fighter, completes the line, turns and
// only then starts the movers, so they begin with finished lines. Without one it aborts the
// attack. Both paths end in the idle state change.
void ParticipantController::EndInput()
{
    if (_weaponAttackingBoundsToggleWhenAttackEnabled) {
        _characterBase->SetWeaponAttackingBoundsEnabled(true);
    }
    if (_invalidInputVisualizerEnabled) {
        _characterBase->ClearInvalidInputVisualizerLineMover();
    }
    if (_characterBase->HasMovePosition()) {
        _characterBase->DecreaseSpeed(_decreaseSpeedFactorWhenStartMove);
        if (_interpLinePositionWithBeginMovePositionEnabled) {
            // Starts the lines from where the fighter is now, as it may have shifted since
            // BeginInput. The spine start uses the same offset as the drawn points.
            const engine::Vector3 m = _characterBase->MoveOriginPosition();
            _characterBase->InsertPositionToWeaponMover(0, m);
            _characterBase->InsertPositionToSpineLineMover(0, m - _spineToMoveOriginOffset);
        }
        // Has to precede the extension below, which depends on the flag this call sets.
        LookToNearestParticipant();
        if (_extendEndOfMovableLineEnabled) {
            AddLastPositionToSpineLineMover();
        }
        _characterBase->ResetAttackingStates();
        CharacterInterface()->StartMoveLineMovers();
    } else {
        _characterBase->AbortAttack();
    }
    _characterBase->ChangeIdleState();
}

// Lengthens the spine line along the weapon line's final direction. From (2, 1) with direction
// (0.6, -0.8) and length 1 the new point is (2.6, 0.2), which a floor of 0.4 at scale 1 raises to
// (2.6, 0.4). The floor holds in free move too, and here it limits the spine itself.
void ParticipantController::AddLastPositionToSpineLineMover()
{
    engine::Vector3 d;
    if (!_needsAddEndPositionToSpineLineMover || !_characterBase->GetEndDirectionOfWeaponLineMover(d)) {
        return;
    }
    const engine::Vector3 e = _characterBase->GetEndPositionOfSpineLineMover();
    const float length = _extendEndOfMovableLineLength;
    const float k = _characterBase->GetTransform()->LossyScale().x;
    _characterBase->AddPositionToSpineLineMover(
        {e.x + length * d.x, std::max(e.y + length * d.y, _movableSpineMinHeight * k), e.z + length * d.z});
}

// Turns the fighter to side -1 when the target's spine is at a smaller x than its own, otherwise
// to 1, so equal positions give 1. It also decides whether EndInput may extend the line: only when
// the facing stays the same.
void ParticipantController::LookToNearestParticipant()
{
    _needsAddEndPositionToSpineLineMover = false;
    const CharacterBase* target =
        _lookNearestCharacterOnLineEnabled
            ? CharacterUtilities::GetNearestCharacterOnLine(_characterBase.Get(), _targetCharacters, 5)
            : CharacterUtilities::GetNearestCharacter(_characterBase.Get(), _targetCharacters);
    const float x = target != nullptr ? target->SpinePosition().x : 1.0f;
    const float side = x < _characterBase->SpinePosition().x ? -1.0f : 1.0f;
    // With x = 0 there is no earlier facing to compare, so the line is not extended and the assist
    // is not paused. Otherwise -1 against -1 allows the extension, while -1 against 1 is a turn
    // and pauses the weapon assist.
    if (_currentLookAxis.x != 0.0f) {
        _needsAddEndPositionToSpineLineMover = _currentLookAxis.x == side;
        if (!_needsAddEndPositionToSpineLineMover) {
            _characterBase->TemporaryDisableWeaponPIDAssist();
        }
    }
    _characterBase->SetRootRotation(side);
    // Read after the rotation, so the next stroke compares with the facing set now.
    _currentLookAxis = _characterBase->ForwardDir();
}

void ParticipantController::Stopping()
{
    _characterBase->MoveByAxis(engine::Vector3::zero);
    LookBySide(0.0f);
    _characterBase->Stopping();
}

// Drops the finished lines. The end slowdown applies only to a CharacterPID fighter; other kinds
// keep their speed here.
void ParticipantController::ArriveToEndOfLine()
{
    _characterBase->ClearLineMovers();
    if (dynamic_cast<CharacterPID*>(_characterBase.Get()) != nullptr) {
        _characterBase->DecreaseSpeed(_decreaseSpeedFactorWhenEndMove);
    }
}

void ParticipantController::MoveOnLine() { CharacterInterface()->MoveOnLine(_targetCharacters); }

void ParticipantController::LookBySide(float side)
{
    if (side < _enabledLookRotationByAxisMagThreshold) {
        return;
    }
    _characterBase->SetRootRotation(side);
}

// Keeps the id along with the look, so SkinId() reports the new skin. It needs the fighter, so
// before Initialize a skin is chosen through SetBehaviourData instead.
void ParticipantController::SetSkin(const std::string& skinId, const CharacterSkinData& skin)
{
    _skinId = skinId;
    _characterBase->SetSkin(skin);
}

void ParticipantController::ChangeWeapon(const std::string& weaponId) { _characterBase->ReplaceMainWeapon(weaponId); }

void ParticipantController::ConfirmResult()
{
    _characterBase->SetAttackEnabled(false);
    _characterBase->ConfirmResult();
}

// Takes over the two settings ids and the skin id; WeaponId and MoveEnabled are not copied. The
// skin id goes to _skinId, and an empty one keeps the current skin.
void ParticipantController::SetBehaviourData(const ParticipantControllerBehaviour& data)
{
    _participantBehaviour.AttackSettingsId = data.AttackSettingsId;
    _participantBehaviour.DurabilitySettingsId = data.DurabilitySettingsId;
    if (!data.SkinId.empty()) {
        _skinId = data.SkinId;
    }
}

void ParticipantController::SetAttackEnabled(bool enabled) { _characterBase->SetAttackEnabled(enabled); }

// The null test matters before Initialize, when a null argument would otherwise equal the empty
// fighter reference.
bool ParticipantController::IsOwnCharacter(const CharacterBase* character) const
{
    return character != nullptr && _characterBase.Get() == character;
}

engine::Vector3 ParticipantController::GetMoveOriginPosition() const { return _characterBase->MoveOriginPosition(); }

// Decided by the participant's class, not by the side type passed to Initialize.
bool ParticipantController::IsEnemy() const { return dynamic_cast<const EnemyAIController*>(this) != nullptr; }

bool ParticipantController::IsDead() const { return _characterBase->IsDead(); }

std::string ParticipantController::WeaponId() const { return _characterBase->CurrentMainWeaponId(); }

// Visits the settings a template carries. Initialize later replaces the two minimum heights with
// those from its arguments.
void ParticipantController::Fields(engine::FieldVisitor& v)
{
    v.Field("_characterBasePrefab", _characterBasePrefab);
    v.Field("_participantBehaviour", _participantBehaviour);
    v.Field("_movableLineMinHeight", _movableLineMinHeight);
    v.Field("_movableSpineMinHeight", _movableSpineMinHeight);
    v.Field("_enabledLookRotationByAxisMagThreshold", _enabledLookRotationByAxisMagThreshold);
    v.Field("_enabledSwing", _enabledSwing);
    v.Field("_autoSwingPeriod", _autoSwingPeriod);
    v.Field("_isDebugInput", _isDebugInput);
    v.Field("_debugInputAxisX", _debugInputAxisX);
    v.Field("_debugInputAxisY", _debugInputAxisY);
    v.Field("_debugInputAxisZ", _debugInputAxisZ);
    v.Field("_isInvincible", _isInvincible);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::ParticipantController);
