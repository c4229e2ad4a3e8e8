#pragma once

#include <string>
#include <string_view>

#include "engine/input/ScriptedInput.h"

namespace engine {

// Reads scripted touches for the headless edition's --input file: a JSON list such as
// [{"frame": 10, "id": 0, "phase": "began", "x": 360, "y": 640}], frames counted from 1,
// positions in pixels from the bottom left, at most a million pixels either way.
class InputScript {
public:
    // Each throws UsageError naming the file, the entry index and the field at fault.
    static ScriptedInput Load(const std::string& path);
    static ScriptedInput Parse(std::string_view json, const std::string& sourceName);
};

} // namespace engine
