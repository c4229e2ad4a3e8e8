/*
 * Restarts a serialized list of particle systems on demand, passing over references that are
 * empty.
 */
#include "game/behaviours/PlayableUtilities/PlayableParticleSystem.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/particles/ParticleSystem.h"

namespace PlayableUtilities {

void PlayableParticleSystem::Play()
{
    for (const engine::Ref<engine::ParticleSystem>& ref : _particleSystems) {
        if (engine::ParticleSystem* system = ref.Get()) {
            // Simulating zero seconds with a restart rewinds without advancing, so a system that
            // is halfway through starts over instead of carrying on.
            system->Simulate(0.0f, true, true);
            system->Play();
        }
    }
}

void PlayableParticleSystem::Fields(engine::FieldVisitor& v) { v.Field("_particleSystems", _particleSystems); }

} // namespace PlayableUtilities

PENMARROW_REGISTER_COMPONENT(PlayableUtilities::PlayableParticleSystem);
