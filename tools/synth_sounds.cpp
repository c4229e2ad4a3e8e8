// Makes the game's sound effects at build time: a few oscillators, fixed-seed noise,
// envelopes and a one-pole filter, one recipe per sound name, written as 16-bit mono
// 22.05 kHz WAV files (half the bytes of 44.1 kHz, for the playable edition's size; the
// effects' tones lie far below 11 kHz). The same build always writes the same bytes.
//
//   synth_sounds OUTPUT_DIR   writes OUTPUT_DIR/<name>.wav for every recipe (a name may
//                             hold one folder, "UI/Coin")
//   synth_sounds --list       prints "<name> effect|music", one recipe a line

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;

using Samples = std::vector<float>;

int FrameCount(double seconds)
{
    return static_cast<int>(std::lround(seconds * kSampleRate));
}

// A phase-accumulating oscillator whose frequency glides exponentially from start to end.
enum class Wave { Sine, Square, Saw, Triangle };

Samples Tone(Wave wave, double startHz, double endHz, double seconds)
{
    Samples out(static_cast<std::size_t>(FrameCount(seconds)));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(out.size());
        phase += startHz * std::pow(endHz / startHz, t) / kSampleRate;
        phase -= std::floor(phase);
        switch (wave) {
        case Wave::Sine: out[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * phase)); break;
        case Wave::Square: out[i] = phase < 0.5 ? 1.0f : -1.0f; break;
        case Wave::Saw: out[i] = static_cast<float>(2.0 * phase - 1.0); break;
        case Wave::Triangle: out[i] = static_cast<float>(1.0 - 4.0 * std::abs(phase - 0.5)); break;
        }
    }
    return out;
}

// White noise from a fixed-seed xorshift generator.
Samples Noise(double seconds, std::uint32_t seed)
{
    Samples out(static_cast<std::size_t>(FrameCount(seconds)));
    std::uint32_t state = seed;
    for (float& sample : out) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        sample = static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
    return out;
}

// Linear attack, then an exponential decay to about -60 dB at the end.
Samples Envelope(Samples in, double attackSeconds)
{
    const int attack = std::max(FrameCount(attackSeconds), 1);
    const double decayFrames = std::max(static_cast<double>(in.size()) - attack, 1.0);
    for (std::size_t i = 0; i < in.size(); ++i) {
        const double frame = static_cast<double>(i);
        const double gain = frame < attack ? frame / attack : std::exp(-6.9 * (frame - attack) / decayFrames);
        in[i] = static_cast<float>(in[i] * gain);
    }
    return in;
}

// One-pole low-pass at the cut-off frequency.
Samples LowPass(Samples in, double cutoffHz)
{
    const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / kSampleRate);
    double y = 0.0;
    for (float& sample : in) {
        y += a * (sample - y);
        sample = static_cast<float>(y);
    }
    return in;
}

Samples Gain(Samples in, float gain)
{
    for (float& sample : in) {
        sample *= gain;
    }
    return in;
}

// Adds b into a starting at the given second, growing a as needed.
Samples Mix(Samples a, const Samples& b, double atSeconds = 0.0)
{
    const std::size_t offset = static_cast<std::size_t>(FrameCount(atSeconds));
    a.resize(std::max(a.size(), offset + b.size()), 0.0f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        a[offset + i] += b[i];
    }
    return a;
}

Samples Click()
{
    const Samples tick = Envelope(Tone(Wave::Sine, 2400.0, 1200.0, 0.06), 0.001);
    const Samples snap = Envelope(LowPass(Noise(0.03, 0x1234567u), 5000.0), 0.0005);
    return Mix(Gain(tick, 0.5f), Gain(snap, 0.35f));
}

// A rising major arpeggio, its last note held.
Samples LevelComplete()
{
    const double notes[] = {523.25, 659.25, 783.99, 1046.50};
    Samples out;
    for (int i = 0; i < 4; ++i) {
        const double length = i == 3 ? 0.6 : 0.2;
        const Samples body = Mix(Gain(Tone(Wave::Triangle, notes[i], notes[i], length), 0.45f),
                                 Gain(LowPass(Tone(Wave::Square, notes[i], notes[i], length), 3000.0), 0.12f));
        out = Mix(std::move(out), Envelope(body, 0.005), 0.12 * i);
    }
    return out;
}

// A low noise burst that darkens as it fades, over a short falling tone.
Samples FallSplash()
{
    const Samples wash = Envelope(LowPass(Noise(0.7, 0x2468aceu), 1800.0), 0.01);
    const Samples plop = Envelope(Tone(Wave::Sine, 420.0, 140.0, 0.18), 0.002);
    return Mix(Gain(wash, 0.9f), Gain(plop, 0.5f));
}

// Two quick bright notes, the second a fourth above the first.
Samples Coin()
{
    const Samples first = Envelope(Tone(Wave::Square, 987.77, 987.77, 0.07), 0.002);
    const Samples second = Envelope(Tone(Wave::Square, 1318.51, 1318.51, 0.25), 0.002);
    return Mix(Gain(LowPass(first, 6000.0), 0.35f), Gain(LowPass(second, 6000.0), 0.35f), 0.07);
}

// Scales the loudest sample to the given peak, so summed layers never clip.
Samples Normalize(Samples in, float peak)
{
    float loudest = 0.0f;
    for (const float sample : in) {
        loudest = std::max(loudest, std::abs(sample));
    }
    return loudest > 0.0f ? Gain(std::move(in), peak / loudest) : in;
}

// A blade striking a body: a dull falling thump under a short bright crack.
Samples WeaponHit()
{
    const Samples thump = Envelope(Tone(Wave::Sine, 180.0, 60.0, 0.22), 0.002);
    const Samples crack = Envelope(LowPass(Noise(0.08, 0x5eed01u), 4000.0), 0.001);
    return Normalize(Mix(Gain(thump, 0.8f), Gain(crack, 0.6f)), 0.85f);
}

// A heavy punch: a deep knock, a fleshy mid thud and a burst of low noise.
Samples HeavyPunch()
{
    const Samples knock = Envelope(Tone(Wave::Sine, 120.0, 45.0, 0.35), 0.003);
    const Samples thud = Envelope(LowPass(Tone(Wave::Square, 220.0, 90.0, 0.12), 900.0), 0.002);
    const Samples burst = Envelope(LowPass(Noise(0.15, 0x9a7c3du), 1500.0), 0.001);
    return Normalize(Mix(Mix(Gain(knock, 0.9f), Gain(thud, 0.4f)), Gain(burst, 0.6f)), 0.9f);
}

// Noise swelling in and out, brightest at its middle: air pushed by a quick swing.
Samples Swing()
{
    const Samples dark = LowPass(Noise(0.32, 0x51ab9u), 700.0);
    const Samples bright = LowPass(Noise(0.32, 0x51ab9u), 3000.0);
    Samples out(dark.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double swell = std::sin(std::numbers::pi * static_cast<double>(i) / static_cast<double>(out.size()));
        out[i] = static_cast<float>(swell * ((1.0 - swell) * dark[i] + swell * bright[i]));
    }
    return Normalize(out, 0.7f);
}

// Soft steady wind that starts and ends at silence, for a loop held while a fighter moves.
Samples SwingWind()
{
    Samples wind = LowPass(LowPass(Noise(1.0, 0x3c0ffeu), 1200.0), 1200.0);
    const int fade = FrameCount(0.02);
    for (int i = 0; i < fade; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        wind[static_cast<std::size_t>(i)] *= gain;
        wind[wind.size() - 1 - static_cast<std::size_t>(i)] *= gain;
    }
    return Normalize(wind, 0.4f);
}

// A pencil's short scratch, repeated while a line is drawn.
Samples DrawLine()
{
    const Samples scratch = Envelope(LowPass(Noise(0.06, 0xd4a11u), 6000.0), 0.004);
    const Samples tick = Envelope(Tone(Wave::Triangle, 1500.0, 1300.0, 0.05), 0.002);
    return Normalize(Mix(Gain(scratch, 0.6f), Gain(tick, 0.3f)), 0.5f);
}

// A small blast: a low boom falling away under a long darkening rumble.
Samples ExplosionSmall()
{
    const Samples boom = Envelope(Tone(Wave::Sine, 90.0, 30.0, 0.6), 0.004);
    const Samples rumble = Envelope(LowPass(Noise(1.2, 0xb100du), 700.0), 0.005);
    const Samples crackle = Envelope(LowPass(Noise(0.2, 0xc4ac1eu), 3500.0), 0.001);
    return Normalize(Mix(Mix(Gain(boom, 0.9f), Gain(rumble, 1.0f)), Gain(crackle, 0.4f)), 0.9f);
}

// A laser blast: a square wave diving two octaves, with a rough edge that ends in a zap.
Samples LaserBoomZap()
{
    const Samples dive = Envelope(LowPass(Tone(Wave::Square, 1400.0, 300.0, 0.35), 5000.0), 0.002);
    const Samples body = Envelope(Tone(Wave::Sine, 160.0, 50.0, 0.4), 0.003);
    const Samples zap = Envelope(Tone(Wave::Saw, 2200.0, 900.0, 0.08), 0.001);
    return Normalize(Mix(Mix(Gain(dive, 0.5f), Gain(body, 0.7f)), Gain(zap, 0.3f), 0.25), 0.85f);
}

// A playful laser: a quick rising then falling chirp.
Samples LaserFun()
{
    const Samples up = Envelope(Tone(Wave::Triangle, 600.0, 1800.0, 0.1), 0.002);
    const Samples down = Envelope(Tone(Wave::Triangle, 1800.0, 500.0, 0.18), 0.002);
    return Normalize(Mix(Gain(up, 0.6f), Gain(down, 0.6f), 0.08), 0.75f);
}

// A thin, short laser shot.
Samples LaserSmall()
{
    const Samples shot = Envelope(Tone(Wave::Saw, 2400.0, 700.0, 0.14), 0.001);
    return Normalize(LowPass(shot, 7000.0), 0.7f);
}

// A rifle's laser shot: a bright falling tone over a short noise crack.
Samples LaserShot()
{
    const Samples tone = Envelope(Tone(Wave::Square, 1800.0, 400.0, 0.22), 0.001);
    const Samples crack = Envelope(LowPass(Noise(0.05, 0x7a5e7u), 8000.0), 0.0005);
    return Normalize(Mix(Gain(LowPass(tone, 6000.0), 0.5f), Gain(crack, 0.5f)), 0.8f);
}

struct Recipe {
    const char* name;
    bool music;
    std::function<Samples()> make;
};

const std::vector<Recipe>& Recipes()
{
    static const std::vector<Recipe> recipes = {
        {"Click", false, Click},
        {"level_complete", false, LevelComplete},
        {"FallSplash", false, FallSplash},
        {"UI/Coin", false, Coin},
        {"WeaponHit", false, WeaponHit},
        {"Swing", false, Swing},
        {"SwingWind", false, SwingWind},
        {"DrawLine", false, DrawLine},
        {"explosion_small_01", false, ExplosionSmall},
        {"Heavy Game Punch 20", false, HeavyPunch},
        {"sci-fi_weapon_blaster_laser_boom_zap_03", false, LaserBoomZap},
        {"sci-fi_weapon_blaster_laser_fun_04", false, LaserFun},
        {"sci-fi_weapon_laser_small_03", false, LaserSmall},
        {"sci-fi_weapon_rifle_laser_shot_02", false, LaserShot},
    };
    return recipes;
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    PutU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    PutU16(out, static_cast<std::uint16_t>(value >> 16));
}

void PutId(std::vector<std::uint8_t>& out, const char* id)
{
    out.insert(out.end(), id, id + 4);
}

std::vector<std::uint8_t> Wav(const Samples& samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    PutId(out, "RIFF");
    PutU32(out, 36 + dataBytes);
    PutId(out, "WAVE");
    PutId(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, 1); // mono
    PutU32(out, kSampleRate);
    PutU32(out, kSampleRate * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    PutId(out, "data");
    PutU32(out, dataBytes);
    for (const float sample : samples) {
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    return out;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: synth_sounds OUTPUT_DIR | --list\n";
        return 2;
    }
    const std::string argument = argv[1];
    if (argument == "--list") {
        for (const Recipe& recipe : Recipes()) {
            std::cout << recipe.name << (recipe.music ? " music\n" : " effect\n");
        }
        return 0;
    }
    const std::filesystem::path directory = argument;
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    for (const Recipe& recipe : Recipes()) {
        const std::filesystem::path path = directory / (std::string(recipe.name) + ".wav");
        std::filesystem::create_directories(path.parent_path(), error);
        if (!WriteFile(path, Wav(recipe.make()))) {
            std::cerr << "synth_sounds: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
