#pragma once

namespace engine {

// Single: the scenes loaded so far are unloaded first (objects kept by DontDestroyOnLoad
// stay). Additive: the new scene joins them.
enum class LoadSceneMode { Single, Additive };

} // namespace engine
