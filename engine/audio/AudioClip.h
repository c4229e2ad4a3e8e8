#pragma once

#include "engine/audio/PcmAudio.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace engine {

enum class AudioLoadState { Unloaded, Loading, Loaded, Failed };

// A sound decoded from WAV or Ogg Vorbis. Used from the main thread; the mixer only ever sees
// the immutable decoded samples, so a clip can be reloaded while voices still play the old data.
class AudioClip : public Object {
public:
    explicit AudioClip(std::string name);

    const std::string& Name() const { return name_; }
    AudioLoadState LoadState() const { return loadState_; }
    int Channels() const;
    int Frequency() const;
    // Frames per channel.
    std::int64_t Samples() const;
    double Length() const;
    // Null unless loaded.
    const std::shared_ptr<const PcmAudio>& Pcm() const { return pcm_; }

    // For a loader that fetches the bytes asynchronously.
    void BeginLoading();
    // Either format, told apart by its signature. On failure the clip is left Failed and
    // AudioLoadError (naming the clip, or the path) is thrown.
    void LoadFromBytes(std::span<const std::uint8_t> bytes);
    void LoadFromFile(const std::filesystem::path& path);

private:
    void LoadWith(const std::function<PcmAudio()>& decode);

    std::string name_;
    AudioLoadState loadState_ = AudioLoadState::Unloaded;
    std::shared_ptr<const PcmAudio> pcm_;
};

} // namespace engine
