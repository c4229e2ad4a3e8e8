#pragma once

namespace engine {

// How a curve continues before its first key and after its last. Clamp holds the end value.
enum class WrapMode { Clamp, Loop, PingPong };

} // namespace engine
