/*
 * Holds two integers and passes them to a field visitor by name.
 */
#pragma once

#include <cstdint>

#include "engine/core/FieldVisitor.h"

namespace Game {

// An integer range.
class BoundsMinMax {
public:
    std::int32_t Min = 0;
    std::int32_t Max = 0;

    BoundsMinMax() = default;
    // Stores both ends as given, without ordering them.
    BoundsMinMax(std::int32_t min, std::int32_t max) : Min(min), Max(max) {}

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("Min", Min);
        v.Field("Max", Max);
    }
};

} // namespace Game
