#pragma once

#include <optional>

#include "engine/camera/BlendDefinition.h"
#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraState.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

// Drives the real camera (the Camera on its object, when there is one) from the virtual
// cameras, in late update: it follows the live virtual camera of highest priority (on a tie,
// the one enabled last), updates it with the scaled frame delta, and writes the result's
// final pose into its transform and its lens into the camera. When the choice changes it
// blends from what it showed last, as m_DefaultBlend says; the first choice is a cut.
// Disabled, it leaves the camera alone.
class CameraBrain : public Behaviour {
public:
    BlendDefinition m_DefaultBlend;

    // The camera followed (or blended toward), or null.
    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    bool IsBlending() const { return blend_.has_value(); }

protected:
    void LateUpdate() override;

private:
    static VirtualCamera* ChooseLiveCamera();
    void SwitchTo(VirtualCamera* camera);
    CameraState BlendedState(const CameraState& target, bool blendJustStarted);
    float OutputAspect() const;
    void Apply(const CameraState& state);

    Ref<VirtualCamera> active_;
    std::optional<CameraState> shown_;
    std::optional<CameraBlend> blend_;
};

} // namespace engine
