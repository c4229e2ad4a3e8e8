#include "engine/audio/SdlAudioBackend.h"

#include "engine/audio/AudioMixer.h"

#include <SDL.h>

#include <span>

namespace engine {

namespace {

constexpr Uint16 BlockFrames = 1024;

void SDLCALL FillFromMixer(void* mixer, Uint8* stream, int length)
{
    std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float));
    static_cast<AudioMixer*>(mixer)->Mix(out);
}

} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(AudioMixer& mixer, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixer::DefaultFrequency;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = BlockFrames;
    wanted.callback = FillFromMixer;
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device starts paused, so the rate is set before the first callback.
    mixer.SetOutputFrequency(obtained.freq);
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(device));
}

SdlAudioBackend::SdlAudioBackend(std::uint32_t device) : device_(device) {}

SdlAudioBackend::~SdlAudioBackend()
{
    // Closing waits for the audio thread, so the mixer is never called after this.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace engine
