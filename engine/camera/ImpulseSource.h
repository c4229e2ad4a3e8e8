#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

// Sends impulses to every active and enabled ImpulseListener, starting now on the scaled
// frame clock.
class ImpulseSource : public Component {
public:
    // Displacement per unit of velocity over the impulse's life (0..1 of its duration).
    AnimationCurve m_ImpulseShape = DefaultShape();
    // Seconds of scaled time.
    float m_ImpulseDuration = 0.2f;
    Vector3 m_DefaultVelocity{0.0f, -1.0f, 0.0f};

    void Fields(FieldVisitor& v) override;

    // With the default velocity.
    void GenerateImpulse();
    // With the default velocity times force.
    void GenerateImpulse(float force);
    void GenerateImpulse(const Vector3& velocity);

    // A jolt along the velocity that swings back past rest, twice more ever smaller, and
    // settles at rest by the end.
    static AnimationCurve DefaultShape();
};

} // namespace engine
