/*
 * Plays music and sound effects through channels that wrap one audio source apiece, with clips
 * loaded asynchronously and cached by name. A play request picks a channel and hands it a clip;
 * ManualUpdate then polls the loads and lets the channels start, fade and finish. Channels hold
 * counted references to their clips, which keeps the cache from unloading a sound in use. Levels
 * are in decibels, so master, category and sound volumes add up. ManualStart has to run before the
 * play and update calls, as it creates the channels and the cache.
 */
#include "game/hypercasual/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/LocalClock.h"

namespace Vornik {

namespace {

engine::Ref<SoundManager>& CurrentInstance()
{
    // A function-local static is built on first use, so it does not depend on the order in which
    // other files' globals are initialised.
    static engine::Ref<SoundManager> instance;
    return instance;
}

// Marks looping sounds; PlaySe looks for an end strictly before this, so it never takes over a
// looping channel.
const engine::DateTime kNeverEnds{engine::DateTime::kMaxTicks};

engine::DateTime LaterBy(const engine::DateTime& moment, double seconds)
{
    const auto ticks = static_cast<std::int64_t>(seconds * static_cast<double>(engine::DateTime::kTicksPerSecond));
    // A sum beyond the last representable moment is held at that moment.
    return engine::DateTime(std::min(moment.Ticks() + ticks, engine::DateTime::kMaxTicks), moment.Kind());
}

} // namespace

// ---- Clip ----

SoundManager::Clip::Clip(std::string name, bool useNativeAudio, std::shared_ptr<engine::ResourceRequest> loadRequest)
    : loadRequest(std::move(loadRequest)), useNativeAudio(useNativeAudio), Name(std::move(name))
{
}

float SoundManager::Clip::Length() const
{
    return AudioClip != nullptr ? static_cast<float>(AudioClip->Length()) : 0.0f;
}

void SoundManager::Clip::ManualUpdate()
{
    // Polled on each update; until the request is done there is nothing to take over.
    if (!Loading() || loadRequest == nullptr || !loadRequest->IsDone()) {
        return;
    }
    const std::shared_ptr<engine::Object>& asset = loadRequest->Asset();
    if (asset == nullptr) {
        // Failures are kept on the clip as well as logged, and RequestPlay refuses a clip that
        // carries one.
        Exception.emplace("can't load asset name=" + Name);
    } else if (auto clip = std::dynamic_pointer_cast<engine::AudioClip>(asset)) {
        AudioClip = std::move(clip);
        return;
    } else {
        Exception.emplace("the asset is not AudioClip type=" + engine::TypeRegistry::NameOf(typeid(*asset)));
    }
    engine::Log::Exception(*Exception);
}

void SoundManager::Clip::Dispose()
{
    // Unloading applies to a finished request that has an asset; otherwise the request is merely
    // let go.
    if (loadRequest != nullptr && loadRequest->IsDone() && loadRequest->Asset() != nullptr) {
        engine::Resources::UnloadAsset(loadRequest->Asset().get());
    }
    loadRequest = nullptr;
    AudioClip = nullptr;
}

// ---- Channel ----

SoundManager::Channel::Channel(engine::AudioSource& source) : source(&source) {}

std::optional<std::string> SoundManager::Channel::ClipName() const
{
    return Clip != nullptr ? std::optional<std::string>(Clip->Name) : std::nullopt;
}

bool SoundManager::Channel::Looping() const
{
    return source.IsAlive() && source->Loop();
}

void SoundManager::Channel::RequestPlay(const std::shared_ptr<SoundManager::Clip>& clip, float baseVolume,
                                        float volumeModifier, bool loop, float pitch, float delay, float fadeDuration,
                                        bool startWithPaused, float silenceDb)
{
    // A clip known to have failed is refused before anything is stopped, so the channel goes on
    // with what it was playing.
    if (clip->Exception.has_value()) {
        return;
    }
    // This clears the flags and gives back the old clip's reference, so it has to come before the
    // new state is set. Replaying the same clip is fine, because giving back a reference does not
    // itself unload it.
    StopImmediately();
    BaseVolume = Volume = std::min(baseVolume, 0.0f);
    source->SetLoop(loop);
    source->SetPitch(pitch);
    Clip = clip;
    Clip->Refer();
    playRequested = true;
    const float startLevel = fadeDuration == 0.0f ? baseVolume : silenceDb;
    // The speed is in decibels per second: from a silence level of -80 up to 0 in 2 seconds gives
    // 40. A duration of 0 means no fade and starts at the full level.
    fadeSpeed = fadeDuration == 0.0f ? 0.0f : (baseVolume - silenceDb) / fadeDuration;
    stopAtNextStep = false;
    fadedVolume = startLevel;
    source->SetVolume(FromDecibel(startLevel + volumeModifier));
    paused = startWithPaused;
    this->delay = delay;
    // A step of zero time lets a loaded clip without delay start within this call. The pause flag
    // is set beforehand, so a sound requested as paused does not start here.
    ManualUpdate(0.0f, volumeModifier, silenceDb);
    EstimatedEndTime = loop ? kNeverEnds : LaterBy(engine::LocalClock::Now(), clip->Length());
}

void SoundManager::Channel::ManualUpdate(float deltaTime, float volumeModifier, float silenceDb)
{
    // A pause freezes the delay and the fade along with the sound.
    if (paused) {
        return;
    }
    if (playRequested) {
        TryPlay(deltaTime);
    }
    if (!Playing) {
        return;
    }
    // Checked after TryPlay, so a stop asked for while the sound was still waiting takes effect in
    // the very step in which it starts.
    if (stopAtNextStep) {
        StopImmediately();
        return;
    }
    if (fadeSpeed != 0.0f) {
        Fade(deltaTime, silenceDb);
        // A fade-out ends the sound when it reaches the silence level, which also gives back its
        // clip.
        if (fadeSpeed < 0.0f && fadedVolume <= silenceDb) {
            StopImmediately();
            return;
        }
    }
    UpdateVolume(volumeModifier);
}

void SoundManager::Channel::Fade(float deltaTime, float silenceDb)
{
    const float ceiling = fadeSpeed > 0.0f ? BaseVolume : 0.0f;
    // The clamp stops a fade-in from overshooting: at 40 dB per second, a step of 0.1 s from -3
    // towards 0 would reach 1 and is held at 0.
    fadedVolume = std::clamp(fadedVolume + fadeSpeed * deltaTime, silenceDb, ceiling);
}

void SoundManager::Channel::TryPlay(float deltaTime)
{
    // The delay is tested as it was before this step, so the sound starts on the step after it
    // runs out. With 0.1 s and steps of 0.06 s it starts on the third. The delay also counts down
    // during loading, so the two waits overlap instead of adding up.
    const float delayBefore = delay;
    delay -= deltaTime;
    if (delayBefore > 0.0f || Clip->Loading()) {
        return;
    }
    // The request is cleared even when the clip has no audio, so a failed load is not tried again
    // on each step.
    playRequested = false;
    if (Clip->AudioClip != nullptr) {
        source->SetClip(Clip->AudioClip);
        source->Play();
        Playing = true;
    }
}

void SoundManager::Channel::UpdateVolume(float volumeModifier)
{
    if (source->IsPlaying()) {
        const float total = fadedVolume + volumeModifier;
        // The source is written to when the total changes, which spares the decibel conversion on
        // steady sounds.
        if (total != Volume) {
            source->SetVolume(FromDecibel(total));
            Volume = total;
        }
        // A source that is not playing may have ended or may not have begun. Seeing its time leave
        // 0 settles this, so the branch below ends the sound after it has really run.
        if (!actuallyStarted && source->Time() != 0.0f) {
            actuallyStarted = true;
        }
    } else if (actuallyStarted) {
        StopImmediately();
    }
}

void SoundManager::Channel::Stop(float fadeDuration, float silenceDb)
{
    if (fadeDuration > 0.0f && BaseVolume > silenceDb) {
        // The rate is measured from the base volume, not the present level. From 0 to -80 in 2
        // seconds it is -40 dB per second, so a sound only halfway faded in, at -40, is silent
        // after 1 second.
        fadeSpeed = (silenceDb - BaseVolume) / fadeDuration;
    } else {
        // The actual stop is left to a later ManualUpdate, which must find the channel playing and
        // not paused.
        stopAtNextStep = true;
    }
}

// Can be called repeatedly or on an idle channel: the clip pointer is cleared with the release, so
// a reference is given back once.
void SoundManager::Channel::StopImmediately()
{
    if (source.IsAlive()) {
        source->Stop();
    }
    Playing = false;
    if (Clip != nullptr) {
        Clip->Release();
        Clip = nullptr;
    }
    playRequested = false;
    actuallyStarted = false;
    stopAtNextStep = false;
}

void SoundManager::Channel::SetPitch(float pitch)
{
    source->SetPitch(pitch);
}

void SoundManager::Channel::StartPause()
{
    paused = true;
    source->Pause();
}

void SoundManager::Channel::EndPause()
{
    paused = false;
    source->UnPause();
}

void SoundManager::Channel::Dispose()
{
    if (Clip != nullptr) {
        Clip->Release();
        Clip = nullptr;
    }
    if (source.IsAlive()) {
        // The source sits on a child object created for this channel, so the whole object goes
        // with it.
        engine::Destroy(source->GetGameObject());
    }
    source = nullptr;
}

// ---- ClipManager ----

SoundManager::ClipManager::ClipManager(const std::string& assetRootPath, int cacheSize)
    : cacheSize(cacheSize), rootPath(assetRootPath.empty() ? assetRootPath : assetRootPath + "/")
{
}

std::shared_ptr<SoundManager::Clip> SoundManager::ClipManager::Load(const std::string& name, bool useNativeAudio)
{
    if (const auto found = clips.find(name); found != clips.end()) {
        // The list runs from most to least recently requested. Splicing moves the node without
        // invalidating ListNode, which Unload later relies on. A clip still loading is found here
        // too, so its asset is not requested twice.
        rankedClips.splice(rankedClips.begin(), rankedClips, found->second->ListNode);
        return found->second;
    }
    auto clip = std::make_shared<SoundManager::Clip>(name, useNativeAudio,
                                                     engine::Resources::LoadAsync<engine::Object>(rootPath + name));
    rankedClips.push_front(clip);
    clip->ListNode = rankedClips.begin();
    clips.emplace(name, clip);
    return clip;
}

void SoundManager::ClipManager::ManualUpdate()
{
    for (const std::shared_ptr<SoundManager::Clip>& clip : rankedClips) {
        clip->ManualUpdate();
    }
    Trim();
}

void SoundManager::ClipManager::Trim()
{
    // The walk goes from the least recently requested clip towards the front, skipping those in
    // use or still loading. With a size of 2 and clips A, B and C, where C is oldest but playing,
    // B is unloaded. If no clip can go, the cache stays above its size.
    auto node = rankedClips.end();
    while (Count() > cacheSize && node != rankedClips.begin()) {
        --node;
        const std::shared_ptr<SoundManager::Clip> clip = *node;
        if (!clip->Referenced() && !clip->Loading()) {
            // Stepping past the node before Unload erases it keeps the iterator valid; the
            // decrement at the top of the loop then reaches the next newer clip.
            node = std::next(node);
            Unload(clip);
        }
    }
}

void SoundManager::ClipManager::Unload(const std::shared_ptr<SoundManager::Clip>& clip)
{
    // Callers pass their own shared pointer, not the one stored in a container, since these two
    // erasures would otherwise leave the reference dangling before Dispose.
    clips.erase(clip->Name);
    rankedClips.erase(clip->ListNode);
    clip->Dispose();
}

void SoundManager::ClipManager::UnloadUnused()
{
    for (auto node = rankedClips.begin(); node != rankedClips.end();) {
        // The iterator moves on before Unload can erase the node it came from.
        const std::shared_ptr<SoundManager::Clip> clip = *node++;
        if (!clip->Referenced() && !clip->Loading()) {
            Unload(clip);
        }
    }
}

void SoundManager::ClipManager::TryUnload(const std::string& name)
{
    const auto found = clips.find(name);
    if (found == clips.end()) {
        return;
    }
    const std::shared_ptr<SoundManager::Clip> clip = found->second;
    // One reference is given back first, and the clip goes if none remain and it is no longer
    // loading. A clip still loading stays for Trim or UnloadUnused to remove.
    clip->Release();
    if (!clip->Referenced() && !clip->Loading()) {
        Unload(clip);
    }
}

bool SoundManager::ClipManager::IsLoading(const std::string& name) const
{
    const auto found = clips.find(name);
    return found != clips.end() && found->second->Loading();
}

float SoundManager::ClipManager::GetClipLength(const std::string& name) const
{
    const auto found = clips.find(name);
    // An unknown name and a clip without audio yet both report 0.
    return found != clips.end() ? found->second->Length() : 0.0f;
}

void SoundManager::ClipManager::Dispose()
{
    for (const std::shared_ptr<SoundManager::Clip>& clip : rankedClips) {
        // Reference counts are ignored here, so channels must have let go of their clips first, as
        // OnDestroy arranges.
        clip->Dispose();
    }
    rankedClips.clear();
    clips.clear();
}

// ---- SoundManager ----

void SoundManager::Fields(engine::FieldVisitor& v)
{
    v.Field("seChannelCount", seChannelCount);
    v.Field("masterVolume", masterVolume);
    v.Field("bgmVolume", bgmVolume);
    v.Field("seVolume", seVolume);
    v.Field("assetRootPath", assetRootPath);
    v.Field("silenceDb", silenceDb);
    v.Field("clipCacheSize", clipCacheSize);
}

SoundManager* SoundManager::Instance()
{
    return CurrentInstance().Get();
}

std::unique_ptr<SoundManager::Channel> SoundManager::CreateChannel(const std::string& objectName)
{
    engine::GameObject* child = engine::GameObject::Create(objectName);
    child->GetTransform()->SetParent(GetTransform(), false);
    return std::make_unique<Channel>(*child->AddComponent<engine::AudioSource>());
}

void SoundManager::ManualStart()
{
    // Two music channels take turns, so one track can fade out while the next fades in.
    bgmChannels.push_back(CreateChannel("BgmChannel0"));
    bgmChannels.push_back(CreateChannel("BgmChannel1"));
    for (int index = 0; index < seChannelCount; ++index) {
        seChannels.push_back(CreateChannel("SeChannel" + std::to_string(index)));
    }
    clipManager = std::make_unique<ClipManager>(assetRootPath, clipCacheSize);
    // Published last, so whoever gets the instance finds its channels and clip cache in place.
    CurrentInstance() = this;
}

void SoundManager::ManualUpdate(float deltaTime)
{
    // Clips go before channels so that a load finishing now can start its sound in the same
    // update.
    clipManager->ManualUpdate();
    for (const std::unique_ptr<Channel>& channel : seChannels) {
        channel->ManualUpdate(deltaTime, masterVolume + seVolume, silenceDb);
    }
    for (const std::unique_ptr<Channel>& channel : bgmChannels) {
        channel->ManualUpdate(deltaTime, masterVolume + bgmVolume, silenceDb);
    }
    // PlayBgmInternal flips the index after its request, so this is the channel of the earlier
    // track. Once it is idle, the reserved track is released from its pause and starts on the next
    // update.
    Channel& reservedAfter = *bgmChannels[static_cast<std::size_t>(nextBgmChannelIndex)];
    if (bgmReserved && !reservedAfter.Busy()) {
        CurrentBgmChannel().EndPause();
        bgmReserved = false;
    }
}

bool SoundManager::IsSilent(float categoryVolume, float volume) const
{
    // Decibels add: master -10, category -5 and sound -70 make -85, which is silent against a
    // level of -80.
    return silenceDb >= masterVolume + categoryVolume + volume;
}

int SoundManager::PlaySe(const std::string& name, float volume, bool loop, bool stopSame, float pitch, float delay,
                         float fadeDuration, bool useNativeAudio)
{
    // An inaudible effect takes no channel, so raising the volume later does not bring it in.
    if (IsSilent(seVolume, volume) || seChannels.empty()) {
        return kNoChannel;
    }
    int chosen = -1;
    int earliest = -1;
    engine::DateTime earliestEnd = kNeverEnds;
    for (int index = 0; index < static_cast<int>(seChannels.size()); ++index) {
        Channel& channel = *seChannels[static_cast<std::size_t>(index)];
        if (!channel.Busy()) {
            // The first idle channel is kept, but the scan goes on because stopSame may still find
            // the same sound further along, and that channel takes precedence.
            chosen = chosen < 0 ? index : chosen;
            continue;
        }
        if (stopSame && channel.ClipName() == name) {
            channel.StopImmediately();
            chosen = index;
            break;
        }
        // With no idle channel, the sound expected to end first gives way. Ends at 5, 3 and 9
        // seconds pick the second channel.
        if (channel.EstimatedEndTime < earliestEnd) {
            earliest = index;
            earliestEnd = channel.EstimatedEndTime;
        }
    }
    const int used = chosen >= 0 ? chosen : earliest;
    // Reached when the channels are all busy with sounds that have no end to compare, such as
    // loops; the new effect is dropped.
    if (used < 0) {
        return kNoChannel;
    }
    seChannels[static_cast<std::size_t>(used)]->RequestPlay(clipManager->Load(name, useNativeAudio), volume,
                                                            masterVolume + seVolume, loop, pitch, delay, fadeDuration,
                                                            false, silenceDb);
    return used;
}

bool SoundManager::ValidSeIndex(int channelIndex) const
{
    return channelIndex >= 0 && channelIndex < static_cast<int>(seChannels.size());
}

void SoundManager::StopSe(int channelIndex, float fadeDuration)
{
    if (ValidSeIndex(channelIndex)) {
        seChannels[static_cast<std::size_t>(channelIndex)]->Stop(fadeDuration, silenceDb);
    }
}

void SoundManager::StopSe(const std::optional<std::string>& name, float fadeDuration)
{
    for (const std::unique_ptr<Channel>& channel : seChannels) {
        // A missing name matches channels without a clip; for them Stop sets values that the next
        // RequestPlay overwrites.
        if (channel->ClipName() == name) {
            channel->Stop(fadeDuration, silenceDb);
        }
    }
}

void SoundManager::SetSeVolume(int channelIndex, float volume)
{
    if (ValidSeIndex(channelIndex)) {
        seChannels[static_cast<std::size_t>(channelIndex)]->SetVolume(volume);
    }
}

void SoundManager::SetSePitch(int channelIndex, float pitch)
{
    if (ValidSeIndex(channelIndex)) {
        seChannels[static_cast<std::size_t>(channelIndex)]->SetPitch(pitch);
    }
}

void SoundManager::StopAllSe()
{
    for (const std::unique_ptr<Channel>& channel : seChannels) {
        channel->StopImmediately();
    }
}

void SoundManager::StopAllLoopSe()
{
    for (const std::unique_ptr<Channel>& channel : seChannels) {
        if (channel->Looping()) {
            channel->StopImmediately();
        }
    }
}

void SoundManager::StopAll(bool immediately)
{
    // Even with a fade of 0 the music ends on a later ManualUpdate, whereas the effects stop
    // within this call.
    StopBgm(immediately ? 0.0f : 0.5f);
    StopAllSe();
}

void SoundManager::PlayBgm(const std::string& name, float volume, bool loop, float fadeOutDuration,
                           float fadeInDuration, float overlapDuration, bool ignoreSame)
{
    // A track too quiet to hear is dropped before anything is stopped, so the present one plays
    // on.
    if (!IsSilent(bgmVolume, volume)) {
        PlayBgmInternal(name, volume, loop, fadeOutDuration, fadeInDuration, overlapDuration, ignoreSame);
    }
}

void SoundManager::ReserveBgm(const std::string& name, float volume, bool loop, float fadeInDuration, bool ignoreSame)
{
    if (!IsSilent(bgmVolume, volume)) {
        PlayBgmInternal(name, volume, loop, 0.0f, fadeInDuration, OverlapDurationUntilEnd, ignoreSame);
    }
}

void SoundManager::StopBgm(float fadeDuration)
{
    // Stopping is a change to no track: the current channel is told to stop and the turn passes to
    // the other.
    PlayBgmInternal(std::nullopt, 0.0f, false, fadeDuration, 0.0f, 0.0f, false);
}

void SoundManager::PlayBgmInternal(const std::optional<std::string>& clipName, float volume, bool loop,
                                   float fadeOutDuration, float fadeInDuration, float overlapDuration, bool ignoreSame)
{
    if (ignoreSame && clipName == BgmName()) {
        return;
    }
    if (overlapDuration == OverlapDurationUntilEnd) {
        // A reserved track is requested at once, so it loads early, but it waits paused without
        // delay until ManualUpdate sees the earlier channel idle.
        bgmReserved = true;
        overlapDuration = fadeOutDuration = 0.0f;
    } else {
        bgmReserved = false;
        Channel& current = CurrentBgmChannel();
        if (current.Busy()) {
            current.Stop(fadeOutDuration, silenceDb);
        } else {
            // With nothing to fade out there is nothing to wait for or overlap. A negative overlap
            // is a wanted gap and survives: -1 still delays the start by 1 second.
            fadeOutDuration = 0.0f;
            overlapDuration = std::min(overlapDuration, 0.0f);
        }
    }
    if (clipName.has_value() && !clipName->empty()) {
        // The start delay is the fade-out less the overlap: 2 seconds with an overlap of 0.5
        // starts the new track after 1.5. If the receiving channel is still fading an older track,
        // RequestPlay cuts that off.
        bgmChannels[static_cast<std::size_t>(nextBgmChannelIndex)]->RequestPlay(
            clipManager->Load(*clipName, false), volume, masterVolume + bgmVolume, loop, 1.0f,
            fadeOutDuration - overlapDuration, fadeInDuration, bgmReserved, silenceDb);
    }
    nextBgmChannelIndex = 1 - nextBgmChannelIndex;
}

bool SoundManager::BgmPlaying() const
{
    return std::any_of(bgmChannels.begin(), bgmChannels.end(), [](const auto& channel) { return channel->Playing; });
}

bool SoundManager::BgmLooping() const
{
    const Channel& current = CurrentBgmChannel();
    return current.Playing && current.Looping();
}

std::optional<std::string> SoundManager::BgmName() const
{
    return CurrentBgmChannel().ClipName();
}

void SoundManager::Preload(const std::string& name, bool useNativeAudio)
{
    // The clip also moves to the front of the recency list, so Trim considers it last.
    clipManager->Load(name, useNativeAudio);
}

void SoundManager::Preload(const std::vector<std::string>& names, bool useNativeAudio)
{
    for (const std::string& name : names) {
        Preload(name, useNativeAudio);
    }
}

bool SoundManager::IsClipLoading(const std::string& name) const
{
    return clipManager->IsLoading(name);
}

bool SoundManager::IsAnyClipLoading(const std::vector<std::string>& names) const
{
    return std::any_of(names.begin(), names.end(), [this](const std::string& name) { return IsClipLoading(name); });
}

void SoundManager::UnloadUnused()
{
    clipManager->UnloadUnused();
}

float SoundManager::ToDecibel(float value)
{
    // The logarithm has no finite value at 0 or below, so the lowest float stands for silence. An
    // input of 0.5 gives about -6 dB.
    return value > 0.0f ? 20.0f * std::log10(value) : std::numeric_limits<float>::lowest();
}

float SoundManager::FromDecibel(float decibel)
{
    // The inverse of ToDecibel for positive values: 0 dB gives 1 and -20 dB gives 0.1.
    return std::pow(10.0f, decibel / 20.0f);
}

void SoundManager::OnDestroy()
{
    // Channels give back their clips and sources before the cache unloads the assets. The cache is
    // missing if ManualStart never ran, hence the null check below.
    for (const std::unique_ptr<Channel>& channel : bgmChannels) {
        channel->Dispose();
    }
    for (const std::unique_ptr<Channel>& channel : seChannels) {
        channel->Dispose();
    }
    if (clipManager != nullptr) {
        clipManager->Dispose();
    }
    CurrentInstance() = nullptr;
}

} // namespace Vornik

PENMARROW_REGISTER_COMPONENT(Vornik::SoundManager);
