/*
 * Keeps a list of named sound players and passes sound effect requests on to the sound manager.
 * The two paths are separate: ExecSoundPlayer and the stepping, pausing and resuming calls act on
 * registered players, while PlaySe, StopSe and the volume and pitch calls go to the manager by
 * clip name or channel index. The PlaySe forms that take a player register it and then play
 * through the manager; they do not execute the player. The manager is held by pointer and must
 * outlive this object.
 */
#include "game/behaviours/Sound/SoundController.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include "game/behaviours/Sound/SoundPlayerBase.h"
#include "game/hypercasual/SoundManager.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

// The saved volume starts at the current one, so that a first unmute has a real level to restore.
SoundController::SoundController(Vornik::SoundManager& soundManager)
    : _soundManager(&soundManager), _tmpMasterVolume(soundManager.MasterVolume())
{
}

SoundController::Entry* SoundController::Find(const std::string& name)
{
    const auto found = std::find_if(_soundPlayerDict.begin(), _soundPlayerDict.end(),
                                    [&name](const Entry& entry) { return entry.first == name; });
    // Points into the vector, so the result must not be kept across a registration or removal.
    return found == _soundPlayerDict.end() ? nullptr : &*found;
}

void SoundController::RegisterSoundPlayer(const std::string& name, SoundPlayerBase* soundPlayerBase, bool force)
{
    if (Entry* entry = Find(name)) {
        // A name already in the list keeps its player and its place; force changes the player but
        // not the place.
        if (force) {
            entry->second = soundPlayerBase;
        }
        return;
    }
    _soundPlayerDict.emplace_back(name, soundPlayerBase);
}

void SoundController::UnregisterSoundPlayer(const std::string& name)
{
    std::erase_if(_soundPlayerDict, [&name](const Entry& entry) { return entry.first == name; });
}

SoundPlayerBase* SoundController::ResolveSoundPlayer(const std::string& name) const
{
    const auto found = std::find_if(_soundPlayerDict.begin(), _soundPlayerDict.end(),
                                    [&name](const Entry& entry) { return entry.first == name; });
    // Null can mean an unknown name or an entry whose reference no longer yields a player.
    return found == _soundPlayerDict.end() ? nullptr : found->second.Get();
}

void SoundController::ExecSoundPlayer(const std::string& name)
{
    // An unresolved name is silently ignored.
    if (SoundPlayerBase* player = ResolveSoundPlayer(name)) {
        player->Execute();
    }
}

// The size is read again on each pass, so a player added during the loop is still reached in the
// same round. The player pointer is taken out before the action runs, because a registration
// inside it may move the entries.
template <class Action>
void SoundController::ForEachPlayer(Action action)
{
    // By index: a stepped player may play a new name, which registers it at the end.
    for (std::size_t i = 0; i < _soundPlayerDict.size(); ++i) {
        if (SoundPlayerBase* player = _soundPlayerDict[i].second.Get()) {
            action(*player);
        }
    }
}

void SoundController::ManualUpdate()
{
    ForEachPlayer([](SoundPlayerBase& player) { player.ManualUpdate(); });
}

void SoundController::PauseAllSe()
{
    // Covers only the registered players; manager channels without one are not touched here.
    ForEachPlayer([](SoundPlayerBase& player) { player.Pause(); });
}

void SoundController::ResumeAllSe()
{
    ForEachPlayer([](SoundPlayerBase& player) { player.Resume(); });
}

// Volume 0 does not mean silence on this scale, where SetMuted uses minus infinity for that. The
// arguments after stopSame take their defaults.
int SoundController::PlaySe(const std::string& name, bool stopSame) { return PlaySe(name, 0.0f, false, stopSame); }

int SoundController::PlaySe(const std::string& name, SoundPlayerBase* soundPlayerBase, bool stopSame)
{
    RegisterSoundPlayer(name, soundPlayerBase);
    return PlaySe(name, stopSame);
}

int SoundController::PlaySe(const std::string& name, float volume, bool loop, bool stopSame, float pitch,
                            float delay, float fadeDuration, bool useNativeAudio)
{
    return _soundManager->PlaySe(name, volume, loop, stopSame, pitch, delay, fadeDuration, useNativeAudio);
}

int SoundController::PlaySe(const std::string& name, SoundPlayerBase* soundPlayerBase, float volume, bool loop,
                            bool stopSame, float pitch, float delay, float fadeDuration, bool useNativeAudio)
{
    RegisterSoundPlayer(name, soundPlayerBase);
    return PlaySe(name, volume, loop, stopSame, pitch, delay, fadeDuration, useNativeAudio);
}

bool SoundController::IsPlayingSe(int channelIndex, const std::string& name) const
{
    const auto& channels = _soundManager->SeChannels();
    // Negative indices are rejected before the cast to an unsigned type, where they would turn
    // into huge ones.
    if (channelIndex < 0 || channelIndex >= static_cast<int>(channels.size())) {
        return false;
    }
    const Vornik::SoundManager::Channel& channel = *channels[static_cast<std::size_t>(channelIndex)];
    // The name is compared too, because a busy channel may be playing a different clip from the
    // one asked about.
    return channel.Busy() && channel.ClipName() == name;
}

// A fade of 0 asks for no fade-out.
void SoundController::StopSe(const std::string& name) { _soundManager->StopSe(name, 0.0f); }

void SoundController::StopSe(int channelIndex, float fadeDuration)
{
    // A negative index stands for no channel and is ignored.
    if (channelIndex >= 0) {
        _soundManager->StopSe(channelIndex, fadeDuration);
    }
}

void SoundController::SetVolume(int channelIndex, float volume) { _soundManager->SetSeVolume(channelIndex, volume); }

void SoundController::SetPitch(int channelIndex, float pitch) { _soundManager->SetSePitch(channelIndex, pitch); }

void SoundController::SetMasterVolume(float volume) { _soundManager->SetMasterVolume(volume); }

void SoundController::SetSeVolume(float volume) { _soundManager->SetSeVolume(volume); }

// Muting saves the master volume and replaces it with minus infinity; unmuting puts the saved one
// back. From -6, a mute leaves master at minus infinity and -6 saved, and the following unmute
// returns master to -6 and sets the saved value to minus infinity.
void SoundController::SetMuted(bool muted)
{
    if (muted) {
        _tmpMasterVolume = _soundManager->MasterVolume();
        _soundManager->SetMasterVolume(-std::numeric_limits<float>::infinity());
    } else {
        _soundManager->SetMasterVolume(_tmpMasterVolume);
        _tmpMasterVolume = -std::numeric_limits<float>::infinity();
    }
    // Logged after the change, so the message shows the new master volume and the new saved value.
    std::ostringstream message;
    message << "[SoundController.SetMuted] muted, " << (muted ? "True" : "False")
            << ", master volume: " << _soundManager->MasterVolume() << ", tmp master volume: " << _tmpMasterVolume;
    Utilities::LoggerProxy::Log(message.str());
}

} // namespace Game
