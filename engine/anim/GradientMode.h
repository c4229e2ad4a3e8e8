#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// Blend: linear between keys, the end keys held outside them. Fixed: a step to each key.
enum class GradientMode { Blend, Fixed };

} // namespace engine

template <>
struct engine::EnumNames<engine::GradientMode> {
    static constexpr engine::EnumName<engine::GradientMode> table[] = {
        {engine::GradientMode::Blend, "Blend"},
        {engine::GradientMode::Fixed, "Fixed"},
    };
};
