/*
 * Adds a depth flag to the camera beside it on waking, or logs an error and changes nothing if
 * there is none.
 */
#include "game/behaviours/PlayableUtilities/EnabledCameraDepth.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/utilities/LoggerProxy.h"

namespace PlayableUtilities {

void EnabledCameraDepth::Awake()
{
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (camera == nullptr) {
        Utilities::LoggerProxy::LogError("[EnabledCameraDepth.Awake] " + Name() + ": no camera");
        return;
    }
    // Or-ed in, so modes already set on the camera are kept.
    camera->depthTextureMode |= engine::DepthTextureMode::Depth;
}

} // namespace PlayableUtilities

PENMARROW_REGISTER_COMPONENT(PlayableUtilities::EnabledCameraDepth);
