/*
 * Rate-limits sound keys by comparing the frame clock with the time stored in the key's row.
 * Passing a check stamps the row and draws a new interval; a failed check changes nothing.
 */
#include "game/behaviours/Sound/SoundWrapper.h"

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/utilities/LoggerProxy.h"

namespace Utilities {

void SoundWrapper::SoundData::Initialize()
{
    // The time elapsed since minus infinity is infinite, so the first request passes whatever
    // interval is drawn.
    _lastPlayedTime = -std::numeric_limits<float>::infinity();
    _interval = engine::Random::Range(RandomMinInterval, RandomMaxInterval);
}

void SoundWrapper::SoundData::UpdateLastPlayedTime()
{
    _lastPlayedTime = engine::Time::FrameTime();
    _interval = engine::Random::Range(RandomMinInterval, RandomMaxInterval);
}

void SoundWrapper::SoundData::Fields(engine::FieldVisitor& v)
{
    v.Field("SoundNameKey", SoundNameKey);
    v.Field("AudioClip", AudioClip);
    v.Field("RandomMinInterval", RandomMinInterval);
    v.Field("RandomMaxInterval", RandomMaxInterval);
}

void SoundWrapper::PlaySound(SoundNames key)
{
    const auto row = std::find_if(_soundDataList.begin(), _soundDataList.end(),
                                  [key](const SoundData& data) { return data.SoundNameKey == key; });
    if (row == _soundDataList.end()) {
        LoggerProxy::Log("[SoundWrapper.PlaySound] unknown sound name " + std::to_string(static_cast<int>(key)));
        return;
    }
    // With a last pass at 10.0 and an interval of 0.7, a call at 10.5 is dropped and one at 10.75
    // passes.
    if (engine::Time::FrameTime() - row->LastPlayedTime() >= row->CurrentInterval()) {
        row->UpdateLastPlayedTime();
    }
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::SoundWrapper);
