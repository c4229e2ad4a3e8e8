/*
 * Creates up to two sound players from prefabs and drives them together from a fighter's movement.
 * Initialize has to run first: until then both instance references are empty and the other methods
 * skip them. Moving starts idle players, ControlSoundWithSpeed turns a speed into pitch and volume
 * through each attribute's curves, and Stopping ends them. The pause flag is shared state that
 * keeps Moving from starting sounds between Pause and Resume.
 */
#include "game/fighters/CharacterMoveSoundController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "game/behaviours/Sound/SoundPlayer.h"

namespace Game {

namespace {

// 0 when the two speeds are equal, so the curve is read at its start.
float SpeedRate(float speed, float minSpeed, float maxSpeed)
{
    // Equal bounds would make the division below a division by zero.
    if (minSpeed == maxSpeed) {
        return 0.0f;
    }
    // Speeds outside the bounds stick to the ends: with bounds 10 and 50, a speed of 30 gives 0.5,
    // 5 gives 0 and 80 gives 1.
    return engine::Clamp01((speed - minSpeed) / (maxSpeed - minSpeed));
}

} // namespace

float CharacterMoveSoundController::SoundPlayerAttribute::PitchAt(float speed) const
{
    const float t = SpeedRate(speed, MinSpeedMagForMinPitch, MaxSpeedMagForMaxPitch);
    // The curve's output is clamped too, so an overshooting curve cannot leave the pitch range.
    // With the defaults 0.5 and 1.5, a curve value of 0.5 gives pitch 1.0.
    return MinPitch + (MaxPitch - MinPitch) * engine::Clamp01(PitchCurve.Evaluate(t));
}

float CharacterMoveSoundController::SoundPlayerAttribute::DecreaseVolumeAt(float speed) const
{
    const float u = SpeedRate(speed, MinSpedMagForMinDecreaseVolume, MaxSpeedMagForMaxDecreaseVolume);
    // Blends in the opposite direction to the pitch: a curve value of 0 gives MaxDecreaseVolume
    // and 1 gives MinDecreaseVolume. With the defaults -10 and 0, a value of 0.25 gives -7.5.
    return MaxDecreaseVolume +
           (MinDecreaseVolume - MaxDecreaseVolume) * engine::Clamp01(DecreaseVolumeCurve.Evaluate(u));
}

void CharacterMoveSoundController::SoundPlayerAttribute::Fields(engine::FieldVisitor& v)
{
    v.Field("SoundPlayerPrefab", SoundPlayerPrefab);
    v.Field("MinPitch", MinPitch);
    v.Field("MaxPitch", MaxPitch);
    v.Field("MinSpeedMagForMinPitch", MinSpeedMagForMinPitch);
    v.Field("MaxSpeedMagForMaxPitch", MaxSpeedMagForMaxPitch);
    v.Field("PitchCurve", PitchCurve);
    v.Field("MinDecreaseVolume", MinDecreaseVolume);
    v.Field("MaxDecreaseVolume", MaxDecreaseVolume);
    v.Field("MinSpedMagForMinDecreaseVolume", MinSpedMagForMinDecreaseVolume);
    v.Field("MaxSpeedMagForMaxDecreaseVolume", MaxSpeedMagForMaxDecreaseVolume);
    v.Field("DecreaseVolumeCurve", DecreaseVolumeCurve);
}

void CharacterMoveSoundController::Initialize()
{
    _beginSoundPlayerInstance = CreatePlayer(_beginSoundPlayerAttribute);
    _continousSoundPlayerInstance = CreatePlayer(_continousSoundPlayerAttribute);
}

engine::Ref<SoundPlayer> CharacterMoveSoundController::CreatePlayer(const SoundPlayerAttribute& attribute)
{
    // A sound without a prefab is simply left out, as the callers check for null before using a
    // player.
    if (!attribute.SoundPlayerPrefab) {
        return nullptr;
    }
    SoundPlayer* player = engine::Instantiate(*attribute.SoundPlayerPrefab, GetTransform());
    player->Initialize();
    return player;
}

void CharacterMoveSoundController::ManualUpdate()
{
    for (SoundPlayer* player : {BeginSoundPlayer(), ContinuousSoundPlayer()}) {
        if (player != nullptr) {
            player->ManualUpdate();
        }
    }
}

void CharacterMoveSoundController::Moving()
{
    if (_isPaused) {
        return;
    }
    // MoveOnLine calls this on every step, so the IsPlaying check keeps Execute from being
    // repeated on a sound already running.
    for (SoundPlayer* player : {BeginSoundPlayer(), ContinuousSoundPlayer()}) {
        if (player != nullptr && !player->IsPlaying()) {
            player->Execute();
        }
    }
}

void CharacterMoveSoundController::Stopping()
{
    if (SoundPlayer* begin = BeginSoundPlayer()) {
        begin->SoftAbort();
    }
    if (SoundPlayer* continuous = ContinuousSoundPlayer()) {
        continuous->Abort();
    }
}

void CharacterMoveSoundController::Pause()
{
    // Set even when there are no players. Stopping does not look at it, so sounds can still be
    // ended during a pause.
    _isPaused = true;
    for (SoundPlayer* player : {BeginSoundPlayer(), ContinuousSoundPlayer()}) {
        if (player != nullptr) {
            player->Pause();
        }
    }
}

void CharacterMoveSoundController::Resume()
{
    _isPaused = false;
    for (SoundPlayer* player : {BeginSoundPlayer(), ContinuousSoundPlayer()}) {
        if (player != nullptr) {
            player->Resume();
        }
    }
}

void CharacterMoveSoundController::ControlSoundWithSpeed(float speed)
{
    SetPitchAndDecreaseVolume(_beginSoundPlayerAttribute, BeginSoundPlayer(), speed);
    SetPitchAndDecreaseVolume(_continousSoundPlayerAttribute, ContinuousSoundPlayer(), speed);
}

void CharacterMoveSoundController::SetPitchAndDecreaseVolume(const SoundPlayerAttribute& attribute,
                                                             SoundPlayer* player, float speed)
{
    if (player == nullptr) {
        return;
    }
    // A channel the kit has handed to another sound since keeps that sound's pitch.
    if (player->IsPlayingOwnSound()) {
        player->GetSoundController()->SetPitch(player->CurrentChannelId(), attribute.PitchAt(speed));
    }
    // Goes through the player instead of a channel id, so it needs no check that the channel is
    // still its own.
    player->SetDecreaseVolume(attribute.DecreaseVolumeAt(speed));
}

void CharacterMoveSoundController::Fields(engine::FieldVisitor& v)
{
    // Only the two attributes are visited; the instances and the pause flag are run-time state.
    v.Field("_beginSoundPlayerAttribute", _beginSoundPlayerAttribute);
    v.Field("_continousSoundPlayerAttribute", _continousSoundPlayerAttribute);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::CharacterMoveSoundController);
