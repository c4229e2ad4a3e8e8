/*
 * Runs the life of a particle system. A frame step ages and moves the live particles, then
 * advances the playback clock, which emits new ones by rate and bursts, and finally applies the
 * stop action if nothing is alive. StepAll and Simulate both go through Advance, and playback and
 * Emit both end in EmitParticles, which keeps the particle limit. On a system that does not loop,
 * emitting_ ends with the cycle while playing_ holds until the last particle is gone.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/render/EnabledComponents.h"
#include "engine/time/Time.h"

PENMARROW_REGISTER_COMPONENT(engine::ParticleSystem);

namespace engine {

ParticleSystem::ParticleSystem() : random_(Random::Fresh()) {}

void ParticleSystem::Fields(FieldVisitor& v)
{
    v.Field("main", main);
    v.Field("emission", emission);
    v.Field("shape", shape);
    v.Field("colorOverLifetime", colorOverLifetime);
    v.Field("sizeOverLifetime", sizeOverLifetime);
}

void ParticleSystem::Play(bool withChildren)
{
    for (ParticleSystem* system : Family(withChildren)) {
        // A system whose cycle is over but whose last particles still live counts as playing, so
        // it runs out instead of starting again.
        if (!system->playing_) {
            system->StartCycle();
            system->playing_ = true;
            // Set here as well as on emission, so a system that ends without having emitted a
            // particle still gets its stop action.
            system->stopActionDue_ = true;
        }
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior)
{
    for (ParticleSystem* system : Family(withChildren)) {
        system->playing_ = false;
        system->emitting_ = false;
        if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            system->particles_.clear();
        }
    }
}

void ParticleSystem::Clear(bool withChildren)
{
    for (ParticleSystem* system : Family(withChildren)) {
        system->particles_.clear();
    }
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart)
{
    for (ParticleSystem* system : Family(withChildren)) {
        if (restart) {
            system->particles_.clear();
            system->StartCycle();
        }
        // Advance rather than Step, so simulating does not itself run the stop action; that waits
        // for the next frame step.
        system->Advance(t);
    }
}

void ParticleSystem::Emit(int count)
{
    EmitParticles(count, nullptr);
}

void ParticleSystem::Emit(const EmitParams& emitParams, int count)
{
    EmitParticles(count, &emitParams);
}

bool ParticleSystem::IsAlive(bool withChildren) const
{
    if (!withChildren) {
        return AliveSelf();
    }
    const auto family = GetComponentsInChildren<ParticleSystem>(true);
    return std::any_of(family.begin(), family.end(), [](const ParticleSystem* system) { return system->AliveSelf(); });
}

void ParticleSystem::StepAll()
{
    const float deltaTime = Time::DeltaTime();
    // A stop action may disable systems (and so change the list) while it is walked.
    const auto& enabled = EnabledComponents<ParticleSystem>::Items();
    const std::vector<Ref<ParticleSystem>> systems(enabled.begin(), enabled.end());
    for (const Ref<ParticleSystem>& system : systems) {
        // Tested at its turn, not when copied: the stop action of a system stepped earlier may
        // have disabled this one.
        if (system && system->IsActiveAndEnabled()) {
            system->Step(deltaTime);
        }
    }
}

void ParticleSystem::OnEnable()
{
    EnabledComponents<ParticleSystem>::Add(this);
    if (main.playOnAwake) {
        // Starts this system alone; a child system goes by its own playOnAwake when it is enabled.
        Play(false);
    }
}

void ParticleSystem::OnDisable()
{
    // Particles, clock and playing state are kept, so the system carries on from here once enabled
    // again.
    EnabledComponents<ParticleSystem>::Remove(this);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren)
{
    return withChildren ? GetComponentsInChildren<ParticleSystem>(true) : std::vector<ParticleSystem*>{this};
}

float ParticleSystem::CycleDuration() const
{
    return std::max(main.duration, MainModule::kMinimumDuration);
}

void ParticleSystem::Step(float deltaTime)
{
    Advance(deltaTime);
    ApplyStopActionOnceDead();
}

void ParticleSystem::Advance(float deltaTime)
{
    if (deltaTime <= 0.0f) {
        return;
    }
    // Existing particles move before new ones are emitted, so a newborn is neither aged nor moved
    // in the step of its birth.
    AdvanceParticles(deltaTime);
    if (playing_) {
        AdvancePlayback(deltaTime);
    }
}

void ParticleSystem::AdvanceParticles(float deltaTime)
{
    // Ageing happens inside the removal test. Survivors keep their order, on which the
    // oldest-first promise of GetParticles rests.
    std::erase_if(particles_, [deltaTime](Particle& particle) {
        particle.remainingLifetime -= deltaTime;
        return particle.remainingLifetime <= 0.0f;
    });
    Vector3 gravity = Physics::Gravity() * main.gravityModifier;
    // Local particles keep position and velocity in the system's own space, so world gravity is
    // turned into that space first.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local) {
        gravity = GetTransform()->InverseTransformDirection(gravity);
    }
    for (Particle& particle : particles_) {
        // Velocity changes before position and so counts in the same step: from rest, with gravity
        // -10 and a step of 0.1, velocity becomes -1 and position moves by -0.1.
        particle.velocity += gravity * deltaTime;
        particle.position += particle.velocity * deltaTime;
    }
}

void ParticleSystem::AdvancePlayback(float deltaTime)
{
    // The delay uses up its part of the step and the rest is played: 0.3 s of delay in a 0.5 s
    // step leaves 0.2 s.
    const float delay = std::min(delayRemaining_, deltaTime);
    delayRemaining_ -= delay;
    float remaining = deltaTime - delay;
    // One long step may span several cycles: 2.5 s on a looping 1 s system plays 1, 1 and 0.5.
    while (emitting_ && remaining > 0.0f) {
        const float played = PlayWithinCycle(remaining);
        if (played <= 0.0f) {
            break; // a remainder too small to move the clock
        }
        remaining -= played;
    }
    if (!emitting_ && particles_.empty()) {
        playing_ = false;
    }
}

float ParticleSystem::PlayWithinCycle(float seconds)
{
    const float duration = CycleDuration();
    // The duration may have been shortened below the time reached.
    const float start = std::min(time_, duration);
    time_ = std::min(start + seconds, duration);
    EmitBetween(start, time_);
    const float played = time_ - start;
    if (time_ >= duration) {
        if (main.loop) {
            time_ = 0.0f;
        } else {
            emitting_ = false;
        }
    }
    return played;
}

void ParticleSystem::EmitBetween(float from, float to)
{
    if (!emission.enabled) {
        return;
    }
    const float rate = emission.rateOverTime.Evaluate(from / CycleDuration(), random_.Value());
    // Fractions carry over: a rate of 10 over 0.25 s gives 2.5, so 2 are emitted and 0.5 is kept;
    // the next such stretch reaches 3.0 and emits 3.
    rateRemainder_ += std::max(rate, 0.0f) * (to - from);
    const int fromRate = static_cast<int>(rateRemainder_);
    rateRemainder_ -= static_cast<float>(fromRate);
    int fromBursts = 0;
    for (const Burst& burst : emission.bursts) {
        // The start is included and the end is not, so a burst on the border of two stretches
        // fires once, in the later one.
        if (burst.time >= from && burst.time < to) {
            fromBursts += std::max(burst.count, 0);
        }
    }
    EmitParticles(fromRate + fromBursts, nullptr);
}

void ParticleSystem::EmitParticles(int count, const EmitParams* overrides)
{
    // Room is negative when maxParticles was lowered below the live count, hence the second max.
    // What does not fit is dropped, not owed: with a limit of 100 and 98 live, a request for 5
    // emits 2.
    const int room = std::max(main.maxParticles, 0) - particleCount();
    const int emitted = std::clamp(count, 0, std::max(room, 0));
    for (int i = 0; i < emitted; ++i) {
        particles_.push_back(NewParticle(overrides));
    }
    if (emitted > 0) {
        stopActionDue_ = true;
    }
}

ParticleSystem::Particle ParticleSystem::NewParticle(const EmitParams* overrides)
{
    // PlayWithinCycle has already moved time_ to the end of the stretch, so all particles of one
    // stretch share that cycle position.
    const float cycle = time_ / CycleDuration();
    const ShapeModule::Point point = shape.SamplePoint(random_);
    Particle particle;
    particle.position = point.position;
    particle.velocity = point.direction * main.startSpeed.Evaluate(cycle, random_.Value());
    particle.startLifetime = main.startLifetime.Evaluate(cycle, random_.Value());
    particle.startSize = main.startSize.Evaluate(cycle, random_.Value());
    particle.rotation = main.startRotation.Evaluate(cycle, random_.Value()) * kRad2Deg;
    particle.startColor = main.startColor.Evaluate(cycle, random_.Value());
    particle.randomValue = random_.Value();
    // Shape points are local; a World system converts them once, at birth. Overrides come after
    // this and are not converted, so they are read in the simulation space.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        particle.position = GetTransform()->TransformPoint(particle.position);
        particle.velocity = GetTransform()->TransformVector(particle.velocity);
    }
    // Every draw is made whatever is overridden, so overrides leave later draws unchanged.
    if (overrides != nullptr) {
        particle.position = overrides->position.value_or(particle.position);
        particle.velocity = overrides->velocity.value_or(particle.velocity);
        particle.startColor = overrides->startColor.value_or(particle.startColor);
        particle.startSize = overrides->startSize.value_or(particle.startSize);
        particle.startLifetime = overrides->startLifetime.value_or(particle.startLifetime);
    }
    // Set after the overrides, so an overridden lifetime is the one counted down.
    particle.remainingLifetime = particle.startLifetime;
    return particle;
}

void ParticleSystem::StartCycle()
{
    time_ = 0.0f;
    emitting_ = true;
    rateRemainder_ = 0.0f;
    delayRemaining_ = std::max(main.startDelay.Evaluate(0.0f, random_.Value()), 0.0f);
}

void ParticleSystem::ApplyStopActionOnceDead()
{
    // The flag is tested first, which spares idle systems the search through their children.
    if (!stopActionDue_ || IsAlive(true)) {
        return;
    }
    stopActionDue_ = false;
    switch (main.stopAction) {
    case ParticleSystemStopAction::None: break;
    case ParticleSystemStopAction::Disable: GetGameObject()->SetActive(false); break;
    case ParticleSystemStopAction::Destroy: Destroy(GetGameObject()); break;
    }
}

} // namespace engine
