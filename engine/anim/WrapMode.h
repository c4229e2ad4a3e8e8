#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// How a curve continues before its first key and after its last. Clamp holds the end value.
enum class WrapMode { Clamp, Loop, PingPong };

} // namespace engine

// "ClampForever" and "Once" are other engines' names for holding the end value; they are read
// as Clamp and written as "Clamp".
template <>
struct engine::EnumNames<engine::WrapMode> {
    static constexpr engine::EnumName<engine::WrapMode> table[] = {
        {engine::WrapMode::Clamp, "Clamp"},         {engine::WrapMode::Loop, "Loop"},
        {engine::WrapMode::PingPong, "PingPong"},   {engine::WrapMode::Clamp, "ClampForever"},
        {engine::WrapMode::Clamp, "Once"},
    };
};
