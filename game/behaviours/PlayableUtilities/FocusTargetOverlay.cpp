/*
 * Turns the target's world position into screen fractions and passes them to the overlay's
 * material. Start takes the material from the image, FixedUpdate writes to it, and Show and Hide
 * toggle the whole object.
 */
#include "game/behaviours/PlayableUtilities/FocusTargetOverlay.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/RawImage.h"

namespace PlayableUtilities {

void FocusTargetOverlay::Start()
{
    if (const engine::RawImage* image = _rawImage.Get()) {
        _material = image->GetMaterial();
    }
}

void FocusTargetOverlay::Show() { GetGameObject()->SetActive(true); }

void FocusTargetOverlay::Hide() { GetGameObject()->SetActive(false); }

void FocusTargetOverlay::FixedUpdate()
{
    const engine::Transform* target = _target.Get();
    if (target == nullptr) {
        // Set the target before calling Show: without one, the overlay lasts only until the next
        // physics step hides it again.
        Hide();
        return;
    }
    const engine::Camera* camera = engine::Camera::main();
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    // A step that lacks any of these is skipped and the material keeps its last position. The size
    // checks also keep the divisions below from dividing by zero.
    if (camera == nullptr || _material == nullptr || device.ScreenWidth() <= 0 || device.ScreenHeight() <= 0) {
        return;
    }
    const engine::Vector3 point = camera->WorldToScreenPoint(target->Position());
    // Pixels become fractions of the screen: x = 540 on a screen 1080 wide gives 0.5.
    _material->SetVector("_TargetPosition", {point.x / static_cast<float>(device.ScreenWidth()),
                                             point.y / static_cast<float>(device.ScreenHeight()), 0.0f, 0.0f});
}

void FocusTargetOverlay::Fields(engine::FieldVisitor& v)
{
    v.Field("_rawImage", _rawImage);
    v.Field("_material", _material);
    v.Field("_target", _target);
}

} // namespace PlayableUtilities

PENMARROW_REGISTER_COMPONENT(PlayableUtilities::FocusTargetOverlay);
