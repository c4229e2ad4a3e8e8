#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/app/Edition.h"
#include "engine/time/DateTime.h"

namespace engine {

// What the command line chose.
struct AppOptions {
    bool help = false;
    Edition edition = Edition::Desktop;
    bool playable = false;
    // Run this many frames and exit; without it, run until closed.
    std::optional<std::int64_t> frames;
    // The headless frame delta, in seconds.
    double frameDelta = 1.0 / 60.0;
    std::uint64_t seed = 0;
    // The headless local clock's start moment.
    DateTime clockStart = DateTime::FromCivil(2026, 1, 1);
    std::string dataDir;
    // Replaces the authored content root found beside the executable.
    std::string assetsDir;
    std::string inputFile;
    bool stateHash = false;
    std::string screenshotFile;
    // Headless: draw every frame into an offscreen context of width x height, as the desktop
    // edition draws into its window (otherwise only a screenshot's frame is drawn).
    bool renderEveryFrame = false;
    int width = 720;
    int height = 1280;
};

} // namespace engine
