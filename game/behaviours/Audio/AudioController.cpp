/*
 * Plays a sound from the start or fades it out over time. Awake records the source's volume, which
 * Replay restores because a fade leaves it lowered.
 */
#include "game/behaviours/Audio/AudioController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/behaviours/Audio/AudioUtilities.h"
#include "game/behaviours/ReportUnsetField.h"

namespace Utilities {

namespace {

float SmoothStep(float from, float to, float t)
{
    t = engine::Clamp01(t);
    // Eases in and out: t = 0.25 gives 0.15625. The clamp matters because the fade's last step
    // passes a t above 1.
    const float s = 3.0f * t * t - 2.0f * t * t * t;
    return from + (to - from) * s;
}

} // namespace

void AudioController::Awake()
{
    ReportUnsetField(*this, _audioSource, "AudioController.Awake", "_audioSource");
    if (_audioSource) {
        _defaultVolume = _audioSource->Volume();
    }
}

void AudioController::Replay()
{
    if (!_audioSource) {
        return;
    }
    // An unfinished fade would go on lowering the volume after the restart.
    if (_audioCoroutine.IsRunning()) {
        _audioCoroutine.Stop();
        _audioCoroutine = {};
        _audioSource->Pause();
    }
    _audioSource->SetTime(0.0f);
    _audioSource->SetVolume(_defaultVolume);
    _audioSource->Play();
}

void AudioController::FadeOut()
{
    if (!_audioSource) {
        return;
    }
    // Overwrites the stored handle, so Replay can stop only the latest fade.
    _audioCoroutine =
        engine::StartRoutine(*this, AudioUtilities::FadeOut(_audioSource, _fadeOutDuration, &SmoothStep));
}

void AudioController::Fields(engine::FieldVisitor& v)
{
    v.Field("_audioSource", _audioSource);
    v.Field("_fadeOutDuration", _fadeOutDuration);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::AudioController);
