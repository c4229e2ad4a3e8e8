/*
 * Holds copies of the impulses sent to it and turns them into a camera displacement on each
 * pipeline run. Being enabled puts it in the shared list that ImpulseSource walks. Impulses that
 * overlap simply add up.
 */
#include "engine/camera/ImpulseListener.h"

#include "engine/render/EnabledComponents.h"
#include "engine/time/Time.h"

namespace engine {

const std::vector<ImpulseListener*>& ImpulseListener::AllListeners()
{
    return EnabledComponents<ImpulseListener>::Items();
}

void ImpulseListener::OnEnable()
{
    EnabledComponents<ImpulseListener>::Add(this);
}

void ImpulseListener::OnDisable()
{
    EnabledComponents<ImpulseListener>::Remove(this);
}

void ImpulseListener::Receive(const Impulse& impulse)
{
    // Pruned here too, as a listener whose camera isn't being updated gets no callback to do it.
    DropEnded(Time::FrameTimeAsDouble());
    impulses_.push_back(impulse);
}

void ImpulseListener::DropEnded(double time)
{
    std::erase_if(impulses_, [time](const Impulse& impulse) { return impulse.HasEndedBy(time); });
}

void ImpulseListener::PostPipelineStageCallback(VirtualCamera& /*vcam*/, PipelineStage stage, CameraState& state,
                                                float /*deltaTime*/)
{
    // The callback comes after each stage, so acting on one alone adds the displacement once.
    if (stage != PipelineStage::Aim) {
        return;
    }
    const double now = Time::FrameTimeAsDouble();
    DropEnded(now);
    for (const Impulse& impulse : impulses_) {
        state.PositionCorrection += impulse.DisplacementAt(now);
    }
}

} // namespace engine
