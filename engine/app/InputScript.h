#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/ScriptedPointerEvent.h"

namespace engine {

// Scripted pointer input: a JSON list such as
// [{"frame": 10, "id": 0, "phase": "began", "x": 360, "y": 640}].
class InputScript {
public:
    InputScript() = default;

    // Each throws UsageError naming the file, the entry index and the field at fault.
    static InputScript Load(const std::string& path);
    static InputScript Parse(std::string_view json, const std::string& sourceName);

    // The events of one frame (frames count from 1), in the order the script lists them.
    std::span<const ScriptedPointerEvent> EventsOfFrame(std::int64_t frame) const;
    std::size_t Count() const { return events_.size(); }

private:
    explicit InputScript(std::vector<ScriptedPointerEvent> events);

    std::vector<ScriptedPointerEvent> events_;
};

} // namespace engine
