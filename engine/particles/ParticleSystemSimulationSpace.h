#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// Local: particles move with the system's transform. World: once born they stay in the world.
enum class ParticleSystemSimulationSpace { Local, World };

template <>
struct EnumNames<ParticleSystemSimulationSpace> {
    static constexpr EnumName<ParticleSystemSimulationSpace> table[] = {
        {ParticleSystemSimulationSpace::Local, "Local"},
        {ParticleSystemSimulationSpace::World, "World"},
    };
};

} // namespace engine
