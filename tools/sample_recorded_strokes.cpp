// Writes the enemy's recorded attack lines: a few parametric strokes, drawn facing right, sampled
// as offsets in normalized screen units from their first touch.
//   sample_recorded_strokes OUTPUT_FOLDER
// writes OUTPUT_FOLDER/Stroke0.json ... Stroke3.json.

#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Vector3.h"
#include "game/fighters/RecordedInputPositionScriptableObject.h"

namespace {

constexpr int kSamples = 32;

struct Stroke {
    const char* name;
    std::function<engine::Vector3(float)> at;
};

// Each starts at the origin and ends ahead of the fighter, to the right.
const Stroke kStrokes[] = {
    {"Stroke0", [](float t) { return engine::Vector3(0.35f * t, 0.12f * std::sin(engine::kPi * t), 0.0f); }},
    {"Stroke1", [](float t) { return engine::Vector3(0.3f * t, 0.15f * t, 0.0f); }},
    {"Stroke2",
     [](float t) { return engine::Vector3(0.3f * t, 0.25f * std::sin(0.8f * engine::kPi * t) - 0.1f * t, 0.0f); }},
    {"Stroke3",
     [](float t) { return engine::Vector3(0.4f * t, 0.03f * std::sin(2.0f * engine::kPi * t), 0.0f); }},
};

void Write(const std::filesystem::path& folder, const Stroke& stroke)
{
    std::vector<engine::Vector3> points;
    for (int i = 0; i < kSamples; ++i) {
        points.push_back(stroke.at(static_cast<float>(i) / static_cast<float>(kSamples - 1)));
    }
    Game::RecordedInputPositionScriptableObject recording;
    recording.SetNormalizedInputPositions(points);
    const std::filesystem::path path = folder / (std::string(stroke.name) + ".json");
    std::ofstream out(path);
    out << recording.Write(path.string(), nullptr);
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: sample_recorded_strokes OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        for (const Stroke& stroke : kStrokes) {
            Write(argv[1], stroke);
        }
    } catch (const std::exception& error) {
        std::cerr << "sample_recorded_strokes: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
