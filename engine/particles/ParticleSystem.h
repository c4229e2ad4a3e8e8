#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RandomGenerator.h"
#include "engine/particles/ColorOverLifetimeModule.h"
#include "engine/particles/EmissionModule.h"
#include "engine/particles/EmitParams.h"
#include "engine/particles/MainModule.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystemStopBehavior.h"
#include "engine/particles/ShapeModule.h"
#include "engine/particles/SizeOverLifetimeModule.h"

namespace engine {

// Emits, moves and ages particles; a ParticleSystemRenderer on the same object draws them.
// The frame loop steps every active and enabled system by the scaled frame delta (StepAll).
//
// A playing system runs through cycles of main.duration seconds (after its start delay),
// emitting by its rate and bursts; a system that does not loop stops emitting after one
// cycle and stops playing once its last particle has died. Live particles move and age
// whether or not the system plays. Once the system has stopped and its last particle (and
// its child systems' last) has died, main.stopAction is applied to its object.
//
// "Children" are the systems on the object and on every object below it, this one first.
// Each system draws its random values from a generator of its own, fresh from the run's seed.
class ParticleSystem : public Behaviour {
public:
    using Particle = engine::Particle;
    using EmitParams = engine::EmitParams;
    using Burst = engine::Burst;
    using MainModule = engine::MainModule;
    using EmissionModule = engine::EmissionModule;
    using ShapeModule = engine::ShapeModule;
    using MinMaxCurve = engine::MinMaxCurve;
    using MinMaxGradient = engine::MinMaxGradient;

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;

    ParticleSystem();

    void Fields(FieldVisitor& v) override;

    // A stopped system starts a cycle at time 0, after its start delay; its live particles
    // stay. A playing one goes on.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // With restart, clears the system and rewinds it to time 0 (playing or not, as it was);
    // then moves it on by t seconds as a frame step would.
    void Simulate(float t, bool withChildren = true, bool restart = true);
    // count particles now, from the shape and start settings at the current time, whether
    // or not the system plays; as many as fit under main.maxParticles.
    void Emit(int count);
    void Emit(const EmitParams& emitParams, int count);

    bool isPlaying() const { return playing_; }
    // Playing, or holding live particles.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    // The live particles, oldest first.
    const std::vector<Particle>& GetParticles() const { return particles_; }

    // The frame loop's particle stage.
    static void StepAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<ParticleSystem*> Family(bool withChildren);
    bool AliveSelf() const { return playing_ || !particles_.empty(); }
    float CycleDuration() const;

    void Step(float deltaTime);
    void Advance(float deltaTime);
    void AdvanceParticles(float deltaTime);
    void AdvancePlayback(float deltaTime);
    // Plays on to the end of the cycle at most, then loops or stops emitting; the seconds played.
    float PlayWithinCycle(float seconds);
    void EmitBetween(float from, float to);
    void EmitParticles(int count, const EmitParams* overrides);
    Particle NewParticle(const EmitParams* overrides);
    void StartCycle();
    void ApplyStopActionOnceDead();

    std::vector<Particle> particles_;
    RandomGenerator random_;
    bool playing_ = false;
    // Within the cycle; false once a system that does not loop has finished its cycle.
    bool emitting_ = false;
    float time_ = 0.0f;
    float delayRemaining_ = 0.0f;
    // The fraction of a particle the rate has built up and not yet emitted.
    float rateRemainder_ = 0.0f;
    // Alive since the stop action last ran, so it runs once per life.
    bool stopActionDue_ = false;
};

} // namespace engine
