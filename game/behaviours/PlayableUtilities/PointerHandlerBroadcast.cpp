/*
 * Logs a press with the object's name, then raises an event without arguments, so subscribers
 * learn that a press happened but not where.
 */
#include "game/behaviours/PlayableUtilities/PointerHandlerBroadcast.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace PlayableUtilities {

void PointerHandlerBroadcast::OnPointerDown(engine::PointerEventData& /*eventData*/)
{
    engine::Log::Message("[PointerHandlerBroadcast] OnPointerDown - obj name: " + Name());
    OnPointerDownHandler.Raise();
}

} // namespace PlayableUtilities

PENMARROW_REGISTER_COMPONENT(PlayableUtilities::PointerHandlerBroadcast);
