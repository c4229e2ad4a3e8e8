#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Vornik {
class SoundManager;
}

namespace Game {

class SoundPlayerBase;

// The game's facade over the kit's sound manager: named effects, channel levels and pitch, the
// master level (mute parks it at minus infinity), and a registry that binds a sound name to the
// first player that played it. Levels are decibels; a negative channel id means none.
class SoundController : public engine::Object {
public:
    // The id of a refused play (silent, muted or no free channel).
    static constexpr int kRefusedChannel = -2147483647;

    explicit SoundController(Vornik::SoundManager& soundManager);

    // Without force the first player registered under a name stays; with force the entry is
    // replaced where it stands.
    void RegisterSoundPlayer(const std::string& name, SoundPlayerBase* soundPlayerBase, bool force = false);
    void UnregisterSoundPlayer(const std::string& name);
    // Null for an unknown name or a player destroyed since; its entry stays bound to it.
    SoundPlayerBase* ResolveSoundPlayer(const std::string& name) const;
    void ExecSoundPlayer(const std::string& name);
    // Every registered player that is still alive, in registration order.
    void ManualUpdate();

    int PlaySe(const std::string& name, bool stopSame = true);
    int PlaySe(const std::string& name, SoundPlayerBase* soundPlayerBase, bool stopSame = true);
    int PlaySe(const std::string& name, float volume, bool loop = false, bool stopSame = true, float pitch = 1.0f,
               float delay = 0.0f, float fadeDuration = 0.0f, bool useNativeAudio = false);
    int PlaySe(const std::string& name, SoundPlayerBase* soundPlayerBase, float volume, bool loop = false,
               bool stopSame = true, float pitch = 1.0f, float delay = 0.0f, float fadeDuration = 0.0f,
               bool useNativeAudio = false);

    // Whether the channel is still busy with the sound of that name (it may have been given to
    // another sound since the play that returned it).
    bool IsPlayingSe(int channelIndex, const std::string& name) const;

    void StopSe(const std::string& name);
    // Ignored for a negative index.
    void StopSe(int channelIndex, float fadeDuration = 0.0f);
    // The channel's own level.
    void SetVolume(int channelIndex, float volume);
    void SetPitch(int channelIndex, float pitch);
    // The level kept for unmuting is left alone.
    void SetMasterVolume(float volume);
    void SetSeVolume(float volume);
    void PauseAllSe();
    void ResumeAllSe();
    // Muting sets the master level aside and parks it at minus infinity; unmuting restores the
    // level set aside and leaves minus infinity in its place, so muting twice loses it.
    void SetMuted(bool muted);

private:
    using Entry = std::pair<std::string, engine::Ref<SoundPlayerBase>>;

    Entry* Find(const std::string& name);
    template <class Action>
    void ForEachPlayer(Action action);

    engine::Ref<Vornik::SoundManager> _soundManager;
    float _tmpMasterVolume;
    std::vector<Entry> _soundPlayerDict;
};

} // namespace Game
