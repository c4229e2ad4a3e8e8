#pragma once

#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace Game {

class SoundPlayer;

// Makes a fighter's swing audible: a begin sound and a continuous one, whose pitch rises and
// whose damping falls with the weapon hand's speed.
class CharacterMoveSoundController : public engine::Behaviour {
public:
    class SoundPlayerAttribute {
    public:
        // A template: instantiated as a child of the controller.
        std::shared_ptr<SoundPlayer> SoundPlayerPrefab;
        float MinPitch = 0.5f;
        float MaxPitch = 1.5f;
        float MinSpeedMagForMinPitch = 10.0f;
        float MaxSpeedMagForMaxPitch = 50.0f;
        engine::AnimationCurve PitchCurve;
        float MinDecreaseVolume = 0.0f;
        float MaxDecreaseVolume = -10.0f;
        float MinSpedMagForMinDecreaseVolume = 10.0f;
        float MaxSpeedMagForMaxDecreaseVolume = 50.0f;
        engine::AnimationCurve DecreaseVolumeCurve;

        float PitchAt(float speed) const;
        // Decibels added to the player's level.
        float DecreaseVolumeAt(float speed) const;

        void Fields(engine::FieldVisitor& v);
    };

    void Initialize();
    void ManualUpdate();
    // Starts each player that is not playing, unless paused.
    void Moving();
    // The begin sound plays out; the continuous one stops.
    void Stopping();
    void Pause();
    void Resume();
    void ControlSoundWithSpeed(float speed);

    SoundPlayer* BeginSoundPlayer() const { return _beginSoundPlayerInstance.Get(); }
    SoundPlayer* ContinuousSoundPlayer() const { return _continousSoundPlayerInstance.Get(); }

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<SoundPlayer> CreatePlayer(const SoundPlayerAttribute& attribute);
    static void SetPitchAndDecreaseVolume(const SoundPlayerAttribute& attribute, SoundPlayer* player, float speed);

    SoundPlayerAttribute _beginSoundPlayerAttribute;
    SoundPlayerAttribute _continousSoundPlayerAttribute;
    engine::Ref<SoundPlayer> _beginSoundPlayerInstance;
    engine::Ref<SoundPlayer> _continousSoundPlayerInstance;
    bool _isPaused = false;
};

} // namespace Game
