#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// What happens to a system's object once the system has stopped and its last particle has died.
enum class ParticleSystemStopAction { None, Disable, Destroy };

template <>
struct EnumNames<ParticleSystemStopAction> {
    static constexpr EnumName<ParticleSystemStopAction> table[] = {
        {ParticleSystemStopAction::None, "None"},
        {ParticleSystemStopAction::Disable, "Disable"},
        {ParticleSystemStopAction::Destroy, "Destroy"},
    };
};

} // namespace engine
