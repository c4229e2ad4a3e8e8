#pragma once

namespace PlayableUtilities {

// The hand-over to the store through the playable-advertisement runtime.
class PlayableRuntimeUtilities {
public:
    // Install the full game, with the runtime's own store links, then report the game ended.
    static void InstallApp();
};

} // namespace PlayableUtilities
