#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// Where a scene's default reflections come from. Carried with the scene only.
enum class DefaultReflectionMode { Skybox = 0, Custom = 1 };

} // namespace engine

template <>
struct engine::EnumNames<engine::DefaultReflectionMode> {
    static constexpr engine::EnumName<engine::DefaultReflectionMode> table[] = {
        {engine::DefaultReflectionMode::Skybox, "Skybox"},
        {engine::DefaultReflectionMode::Custom, "Custom"},
    };
};
