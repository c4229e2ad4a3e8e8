#pragma once

#include <cstdint>
#include <limits>
#include <list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/DateTime.h"

namespace engine {
class AudioClip;
class AudioSource;
class ResourceRequest;
} // namespace engine

namespace Vornik {

// The kit's sound player: music on two cross-fading channels and effects on a fixed set of
// channels, every level in decibels until the last step. It has no frame callback of its own:
// its owner starts it and steps it with the unscaled frame time, so fades and delays run while
// the game's time scale is 0. Clips load asynchronously by name into a small counted cache.
class SoundManager : public engine::Behaviour {
public:
    // One clip of the cache with its load request.
    class Clip {
    public:
        Clip(std::string name, bool useNativeAudio, std::shared_ptr<engine::ResourceRequest> loadRequest);

        int referenceCount = 0;
        std::shared_ptr<engine::ResourceRequest> loadRequest;
        bool useNativeAudio = false;
        std::string Name;
        std::optional<std::runtime_error> Exception;
        std::list<std::shared_ptr<Clip>>::iterator ListNode;
        std::shared_ptr<engine::AudioClip> AudioClip;

        bool Loading() const { return AudioClip == nullptr && !Exception.has_value(); }
        bool Referenced() const { return referenceCount > 0; }
        float Length() const;

        void Refer() { ++referenceCount; }
        void Release() { --referenceCount; }
        // Takes the finished load's asset, or the reason it gives none.
        void ManualUpdate();
        // Lets the loaded asset go from memory.
        void Dispose();
    };

    // One audio source on a child object of the manager, and the state of its one request.
    class Channel {
    public:
        explicit Channel(engine::AudioSource& source);

        bool Playing = false;
        std::shared_ptr<SoundManager::Clip> Clip;
        float BaseVolume = 0.0f;
        float Volume = 0.0f;
        engine::DateTime EstimatedEndTime;

        bool Busy() const { return playRequested || Playing; }
        std::optional<std::string> ClipName() const;
        bool Looping() const;

        void RequestPlay(const std::shared_ptr<SoundManager::Clip>& clip, float baseVolume, float volumeModifier,
                         bool loop, float pitch, float delay, float fadeDuration, bool startWithPaused,
                         float silenceDb);
        void ManualUpdate(float deltaTime, float volumeModifier, float silenceDb);
        void TryPlay(float deltaTime);
        void UpdateVolume(float volumeModifier);
        // Fades out from wherever the level is; the channel stops once it reaches silence.
        void Stop(float fadeDuration, float silenceDb);
        void StopImmediately();
        void SetPitch(float pitch);
        void SetVolume(float volume) { fadedVolume = volume; }
        void StartPause();
        void EndPause();
        // Lets the clip go and destroys the channel's object.
        void Dispose();

    private:
        void Fade(float deltaTime, float silenceDb);

        engine::Ref<engine::AudioSource> source;
        bool playRequested = false;
        bool actuallyStarted = false;
        float delay = 0.0f;
        float fadeSpeed = 0.0f;
        // A fade that cannot reach silence by its speed (no duration, or a level already
        // there) stops the channel at its next step instead.
        bool stopAtNextStep = false;
        float fadedVolume = 0.0f;
        bool paused = false;
    };

    // The clips by name, most recently requested first; unreferenced clips beyond the size
    // are unloaded, oldest request first.
    class ClipManager {
    public:
        ClipManager(const std::string& assetRootPath, int cacheSize);

        int Count() const { return static_cast<int>(clips.size()); }

        std::shared_ptr<SoundManager::Clip> Load(const std::string& name, bool useNativeAudio);
        void ManualUpdate();
        void Unload(const std::shared_ptr<SoundManager::Clip>& clip);
        void UnloadUnused();
        void TryUnload(const std::string& name);
        bool IsLoading(const std::string& name) const;
        float GetClipLength(const std::string& name) const;
        void Dispose();

    private:
        void Trim();

        std::unordered_map<std::string, std::shared_ptr<SoundManager::Clip>> clips;
        std::list<std::shared_ptr<SoundManager::Clip>> rankedClips;
        int cacheSize = 0;
        std::string rootPath;
    };

    static constexpr int kNoChannel = std::numeric_limits<int>::min() + 1;
    static constexpr float OverlapDurationUntilEnd = -std::numeric_limits<float>::infinity();

    int seChannelCount = 4;
    float masterVolume = 0.0f;
    float bgmVolume = 0.0f;
    float seVolume = 0.0f;
    std::string assetRootPath;
    float silenceDb = -80.0f;
    int clipCacheSize = 32;

    void Fields(engine::FieldVisitor& v) override;

    // The manager that started last; none once any manager is destroyed.
    static SoundManager* Instance();

    float MasterVolume() const { return masterVolume; }
    void SetMasterVolume(float value) { masterVolume = value; }
    float BgmVolume() const { return bgmVolume; }
    void SetBgmVolume(float value) { bgmVolume = value; }
    float SeVolume() const { return seVolume; }
    void SetSeVolume(float value) { seVolume = value; }
    float SilenceThresholdDb() const { return silenceDb; }

    void ManualStart();
    void ManualUpdate(float deltaTime);

    // The effect channel used, or kNoChannel when the request is silent or every channel
    // holds a looping sound.
    int PlaySe(const std::string& name, float volume = 0.0f, bool loop = false, bool stopSame = true,
               float pitch = 1.0f, float delay = 0.0f, float fadeDuration = 0.0f, bool useNativeAudio = false);
    void StopSe(int channelIndex, float fadeDuration = 0.0f);
    void StopSe(const std::optional<std::string>& name, float fadeDuration = 0.0f);
    void SetSeVolume(int channelIndex, float volume);
    void SetSePitch(int channelIndex, float pitch);
    void StopAllSe();
    void StopAllLoopSe();
    void StopAll(bool immediately = false);

    void PlayBgm(const std::string& name, float volume = 0.0f, bool loop = true, float fadeOutDuration = 0.5f,
                 float fadeInDuration = 0.0f, float overlapDuration = 0.0f, bool ignoreSame = true);
    void ReserveBgm(const std::string& name, float volume = 0.0f, bool loop = true, float fadeInDuration = 0.0f,
                    bool ignoreSame = true);
    void StopBgm(float fadeDuration = 0.5f);
    bool BgmPlaying() const;
    bool BgmLooping() const;
    std::optional<std::string> BgmName() const;

    void Preload(const std::string& name, bool useNativeAudio = false);
    void Preload(const std::vector<std::string>& names, bool useNativeAudio = false);
    bool IsClipLoading(const std::string& name) const;
    bool IsAnyClipLoading(const std::vector<std::string>& names) const;
    void UnloadUnused();

    // 20 log10 of a linear volume; the lowest finite float for 0 or less.
    static float ToDecibel(float value);
    static float FromDecibel(float decibel);

    // For inspection: the channels exist once started.
    const std::vector<std::unique_ptr<Channel>>& SeChannels() const { return seChannels; }
    const std::vector<std::unique_ptr<Channel>>& BgmChannels() const { return bgmChannels; }
    const ClipManager* Clips() const { return clipManager.get(); }

protected:
    void OnDestroy() override;

private:
    std::unique_ptr<Channel> CreateChannel(const std::string& objectName);
    bool IsSilent(float categoryVolume, float volume) const;
    void PlayBgmInternal(const std::optional<std::string>& clipName, float volume, bool loop, float fadeOutDuration,
                         float fadeInDuration, float overlapDuration, bool ignoreSame);
    bool ValidSeIndex(int channelIndex) const;
    Channel& CurrentBgmChannel() const { return *bgmChannels[static_cast<std::size_t>(1 - nextBgmChannelIndex)]; }

    std::vector<std::unique_ptr<Channel>> seChannels;
    std::vector<std::unique_ptr<Channel>> bgmChannels;
    int nextBgmChannelIndex = 0;
    std::unique_ptr<ClipManager> clipManager;
    bool bgmReserved = false;
};

} // namespace Vornik
