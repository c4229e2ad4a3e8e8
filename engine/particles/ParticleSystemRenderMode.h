#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// Billboard: quads facing the camera. Stretch: quads facing the camera, drawn out along the
// particle's velocity. Mesh: a copy of the renderer's mesh per particle.
enum class ParticleSystemRenderMode { Billboard, Stretch, Mesh };

template <>
struct EnumNames<ParticleSystemRenderMode> {
    static constexpr EnumName<ParticleSystemRenderMode> table[] = {
        {ParticleSystemRenderMode::Billboard, "Billboard"},
        {ParticleSystemRenderMode::Stretch, "Stretch"},
        {ParticleSystemRenderMode::Mesh, "Mesh"},
    };
};

} // namespace engine
