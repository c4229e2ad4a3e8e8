#pragma once

namespace engine {

// Draw order of materials: lower queues draw first. Queues above GeometryLast are
// transparent: blended over what is behind them, drawn back to front, not writing depth.
struct RenderQueue {
    static constexpr int Background = 1000;
    static constexpr int Geometry = 2000;
    static constexpr int AlphaTest = 2450;
    static constexpr int GeometryLast = 2500;
    static constexpr int Transparent = 3000;
    static constexpr int Overlay = 4000;

    static constexpr bool IsTransparent(int queue) { return queue > GeometryLast; }
};

} // namespace engine
