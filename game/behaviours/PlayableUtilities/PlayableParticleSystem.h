#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace PlayableUtilities {

// Plays a group of particle systems from their start.
class PlayableParticleSystem : public engine::Behaviour {
public:
    // Each in order: rewound with its children to time 0, then played.
    void Play();

    void Fields(engine::FieldVisitor& v) override;

private:
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
};

} // namespace PlayableUtilities
