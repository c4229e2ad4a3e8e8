#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// Where a scene's ambient light comes from. Carried with the scene; the renderer lights
// with the flat ambient colour in every mode.
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };

} // namespace engine

template <>
struct engine::EnumNames<engine::AmbientMode> {
    static constexpr engine::EnumName<engine::AmbientMode> table[] = {
        {engine::AmbientMode::Skybox, "Skybox"},
        {engine::AmbientMode::Trilight, "Trilight"},
        {engine::AmbientMode::Flat, "Flat"},
        {engine::AmbientMode::Custom, "Custom"},
    };
};
