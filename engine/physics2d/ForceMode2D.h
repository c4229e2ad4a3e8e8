#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// Force acts over the step (mass times acceleration); Impulse changes the momentum at once.
enum class ForceMode2D { Force = 0, Impulse = 1 };

template <>
struct EnumNames<ForceMode2D> {
    static constexpr EnumName<ForceMode2D> table[] = {{ForceMode2D::Force, "Force"}, {ForceMode2D::Impulse, "Impulse"}};
};

} // namespace engine
