#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

namespace Utilities {

// Building blocks for routines. Each only builds a routine; nothing runs until it is
// started or awaited.
class CoroutineUtilities {
public:
    // Starts every routine on go and ends at the first of its own steps (one a frame) at
    // which all of them have ended; at once when there are none or all end without waiting.
    // Routines stopped with go never report their end, and it then waits until stopped too.
    static engine::Routine WhenAll(engine::Behaviour& go, std::vector<engine::Routine> routines);
    template <std::size_t N>
    static engine::Routine WhenAll(engine::Behaviour& go, std::array<engine::Routine, N> routines)
    {
        return WhenAll(go, std::vector<engine::Routine>(std::make_move_iterator(routines.begin()),
                                                        std::make_move_iterator(routines.end())));
    }

    // Runs routine to its end, then calls onDone when it is set.
    static engine::Routine Run(engine::Routine routine, std::function<void()> onDone);
    // Waits sec seconds of scaled game time.
    static engine::Routine WaitForSeconds(float sec);
};

} // namespace Utilities
