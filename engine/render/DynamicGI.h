#pragma once

namespace engine {

// Environment lighting. The renderer reads the active scene's ambient light, sky and fog
// afresh every frame, so there is nothing baked to bring up to date: updating is safe at any
// time, headless included, and does nothing.
class DynamicGI {
public:
    static void UpdateEnvironment() {}
};

} // namespace engine
