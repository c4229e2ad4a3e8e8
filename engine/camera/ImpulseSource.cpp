/*
 * Packs a shape, a duration and a velocity into one impulse and hands it to the listeners enabled
 * at that moment. The overloads all end in the one taking a velocity.
 */
#include "engine/camera/ImpulseSource.h"

#include "engine/camera/ImpulseListener.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"

PENMARROW_REGISTER_COMPONENT(engine::ImpulseSource);

namespace engine {

AnimationCurve ImpulseSource::DefaultShape()
{
    // Times are shares of the duration: at 0.2 seconds, the key of 1 falls at 0.03 seconds and the
    // one of -0.45 at 0.08.
    return AnimationCurve({{0.0f, 0.0f}, {0.15f, 1.0f}, {0.4f, -0.45f}, {0.65f, 0.2f}, {1.0f, 0.0f}});
}

void ImpulseSource::GenerateImpulse()
{
    GenerateImpulse(m_DefaultVelocity);
}

void ImpulseSource::GenerateImpulse(float force)
{
    GenerateImpulse(m_DefaultVelocity * force);
}

void ImpulseSource::GenerateImpulse(const Vector3& velocity)
{
    const Impulse impulse{m_ImpulseShape, m_ImpulseDuration, velocity, Time::FrameTimeAsDouble()};
    for (ImpulseListener* listener : ImpulseListener::AllListeners()) {
        listener->Receive(impulse);
    }
}

void ImpulseSource::Fields(FieldVisitor& v)
{
    v.Field("m_ImpulseShape", m_ImpulseShape);
    v.Field("m_ImpulseDuration", m_ImpulseDuration);
    v.Field("m_DefaultVelocity", m_DefaultVelocity);
}

} // namespace engine
