/*
 * Lists the shapes ShapeModule samples birth points from and pairs each with its name; a new shape
 * also needs a table entry and a case in SamplePoint.
 */
#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box };

template <>
struct EnumNames<ParticleSystemShapeType> {
    static constexpr EnumName<ParticleSystemShapeType> table[] = {
        {ParticleSystemShapeType::Sphere, "Sphere"},
        {ParticleSystemShapeType::Hemisphere, "Hemisphere"},
        {ParticleSystemShapeType::Cone, "Cone"},
        {ParticleSystemShapeType::Box, "Box"},
    };
};

} // namespace engine
