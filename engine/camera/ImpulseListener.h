#pragma once

#include <vector>

#include "engine/camera/CameraExtension.h"
#include "engine/camera/Impulse.h"

namespace engine {

// Shakes the virtual camera on its object by the impulses in flight: after the aim stage it
// adds their displacements to the position correction, so the camera's own pose is untouched
// and it is back at rest once they end. Only impulses sent while it is active and enabled
// reach it.
class ImpulseListener : public CameraExtension {
public:
    // The active and enabled listeners, in the order they became so.
    static const std::vector<ImpulseListener*>& AllListeners();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void PostPipelineStageCallback(VirtualCamera& vcam, PipelineStage stage, CameraState& state,
                                   float deltaTime) override;

private:
    friend class ImpulseSource;

    void Receive(const Impulse& impulse);
    void DropEnded(double time);

    std::vector<Impulse> impulses_;
};

} // namespace engine
