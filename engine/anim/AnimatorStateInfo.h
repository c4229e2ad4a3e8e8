#pragma once

#include <string>
#include <string_view>

namespace engine {

// A snapshot of the state a layer plays. The normalized time is the time in the state over the
// clip's length: its whole part counts the loops done, and it goes past 1 when a clip that does
// not loop holds its end. An empty name means no state.
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.0f;
    // The clip's length in seconds.
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

} // namespace engine
