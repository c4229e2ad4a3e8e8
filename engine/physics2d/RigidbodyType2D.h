#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// Dynamic bodies move under forces and contacts; kinematic ones only by their velocity and
// push dynamic ones without being pushed back; static ones never move.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr EnumName<RigidbodyType2D> table[] = {{RigidbodyType2D::Dynamic, "Dynamic"},
                                                          {RigidbodyType2D::Kinematic, "Kinematic"},
                                                          {RigidbodyType2D::Static, "Static"}};
};

} // namespace engine
