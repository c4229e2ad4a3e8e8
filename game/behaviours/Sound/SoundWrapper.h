#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"

namespace Utilities {

// A throttle for sound keys: it records when each key last passed and draws the next random
// interval. It has no audio output of its own.
class SoundWrapper : public engine::Behaviour {
public:
    // Declares no named values; keys are numbers.
    enum class SoundNames : int {};

    struct SoundData {
        SoundNames SoundNameKey{};
        // Carried, not played.
        std::shared_ptr<engine::AudioClip> AudioClip;
        float RandomMinInterval = 0.5f;
        float RandomMaxInterval = 1.0f;

        void Initialize();
        // Now on the frame clock, and a new interval.
        void UpdateLastPlayedTime();
        float LastPlayedTime() const { return _lastPlayedTime; }
        float CurrentInterval() const { return _interval; }

        void Fields(engine::FieldVisitor& v);

    private:
        float _lastPlayedTime = -std::numeric_limits<float>::infinity();
        float _interval = 0.0f;
    };

    // Lets the key's first row pass when its interval has gone by since it last passed.
    void PlaySound(SoundNames key);
    void SetMuted(bool /*flag*/) {}

    void Fields(engine::FieldVisitor& v) override { v.Field("_soundDataList", _soundDataList); }

private:
    std::vector<SoundData> _soundDataList;
};

} // namespace Utilities
