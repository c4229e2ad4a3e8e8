/*
 * Turns raycasts into hits on one fixed receiver and remembers where each pointer was. Raycast
 * drops off-screen positions, appends one result for the others and passes the position to Record,
 * which stamps it with the frame count. ManualLateUpdate then removes entries whose stamp is older
 * than the current frame. Calling it before the frame's raycasts would therefore forget pointers
 * that are still in use.
 */
#include "game/hypercasual/FullScreenInputHandler.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"

PENMARROW_REGISTER_COMPONENT(Vornik::FullScreenInputHandler);

namespace Vornik {

FullScreenInputHandler::Pointer::Pointer(int id, engine::Vector2 screenPosition, std::int64_t frameCount)
    : screenPosition(screenPosition), id(id), frameCount(frameCount)
{
}

void FullScreenInputHandler::Pointer::Update(engine::Vector2 position, std::int64_t frame)
{
    screenPosition = position;
    frameCount = frame;
}

void FullScreenInputHandler::Fields(engine::FieldVisitor& v)
{
    v.Field("attachedCamera", attachedCamera);
    v.Field("receiver", receiver);
    v.Field("distanceFromCamera", distanceFromCamera);
}

// One divisor for both axes keeps distances in proportion. On a 1080 x 1920 screen, (540, 960)
// becomes (0.5, 0.889), so the longer axis runs past 1.
engine::Vector2 FullScreenInputHandler::NormalizePointer(engine::Vector2 position)
{
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    const int shorter = std::min(device.ScreenWidth(), device.ScreenHeight());
    if (shorter <= 0) {
        return engine::Vector2::zero;
    }
    return position / static_cast<float>(shorter);
}

bool FullScreenInputHandler::IsOnScreen(engine::Vector2 position)
{
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    // The far edges are excluded: on a screen 1080 wide, x = 1079.5 is inside and 1080 is outside.
    return position.x >= 0.0f && position.y >= 0.0f && position.x < static_cast<float>(device.ScreenWidth()) &&
           position.y < static_cast<float>(device.ScreenHeight());
}

void FullScreenInputHandler::Raycast(engine::PointerEventData& eventData,
                                     std::vector<engine::RaycastResult>& resultAppendList)
{
    // An off-screen pointer isn't recorded either, so the next ManualLateUpdate in a later frame
    // than its last hit forgets it.
    if (!IsOnScreen(eventData.position)) {
        return;
    }
    engine::RaycastResult result;
    result.gameObject = receiver.Get();
    result.module = this;
    result.distance = distanceFromCamera;
    result.index = static_cast<int>(resultAppendList.size());
    // Without a camera the hit is still reported, only with its world position and normal left at
    // their defaults.
    if (const engine::Camera* camera = attachedCamera.Get()) {
        const engine::Transform* view = camera->GetTransform();
        result.worldPosition = view->Position() + view->Forward() * distanceFromCamera;
        result.worldNormal = -view->Forward();
    }
    result.screenPosition = eventData.position;
    resultAppendList.push_back(result);

    // Shared by all pointers: with several touches it holds whichever was raycast last, while
    // Record keeps them apart by id.
    screenPosition = eventData.position;
    Record(eventData.pointerId, eventData.position);
}

void FullScreenInputHandler::Record(int id, engine::Vector2 position)
{
    const std::int64_t frame = engine::Time::FrameCount();
    const auto known = std::find_if(pointers.begin(), pointers.end(), [id](const Pointer& p) { return p.Id() == id; });
    if (known != pointers.end()) {
        // Updating in place keeps the pointer's position in the list, and several raycasts in one
        // frame leave a single entry.
        known->Update(position, frame);
    } else {
        pointers.emplace_back(id, position, frame);
    }
}

void FullScreenInputHandler::ManualLateUpdate()
{
    const std::int64_t frame = engine::Time::FrameCount();
    std::erase_if(pointers, [frame](const Pointer& p) { return p.FrameCount() < frame; });
}

// The result points into the vector, so a later Raycast or ManualLateUpdate can invalidate it.
// Look it up again instead of storing it; an unknown id gives null.
const FullScreenInputHandler::Pointer* FullScreenInputHandler::GetPointer(int id) const
{
    const auto known = std::find_if(pointers.begin(), pointers.end(), [id](const Pointer& p) { return p.Id() == id; });
    return known != pointers.end() ? &*known : nullptr;
}

} // namespace Vornik
