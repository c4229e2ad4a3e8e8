/*
 * Passes level events to the attribution wrapper and times the engagement events. The level calls
 * and GetAttributionWrapper start the wrapper on demand. ManualUpdate does not, so one of them or
 * EnsureStarted has to run first for engagement events to have a token.
 */
#include "game/hypercasual/CpiTestKit.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"

namespace Vornik::HyperCasual {

void CpiTestKit::Fields(engine::FieldVisitor& v)
{
    v.Field("engagementEventInterval", engagementEventInterval);
    v.Field("attributionWrapper", attributionWrapper);
}

// A kit without its wrapper (bad content) starts nothing and sends nothing.
void CpiTestKit::EnsureStarted()
{
    if (started) {
        return;
    }
    // Set before the wrapper is looked up, so the start is tried once, even when none is set.
    started = true;
    if (AttributionWrapper* wrapper = attributionWrapper.Get()) {
        wrapper->ManualStart();
    }
}

AttributionWrapper* CpiTestKit::GetAttributionWrapper()
{
    EnsureStarted();
    return attributionWrapper.Get();
}

void CpiTestKit::OnLevelStart()
{
    EnsureStarted();
    if (AttributionWrapper* wrapper = attributionWrapper.Get()) {
        wrapper->OnLevelStart();
    }
}

void CpiTestKit::OnLevelEnd(bool justLooped)
{
    EnsureStarted();
    if (AttributionWrapper* wrapper = attributionWrapper.Get()) {
        wrapper->OnLevelEnd(justLooped);
    }
}

void CpiTestKit::ManualUpdate()
{
    const auto frame = static_cast<std::int32_t>(engine::Time::FrameCount());
    if (frame == lastUpdateFrame) {
        return;
    }
    lastUpdateFrame = frame;
    time += std::min(engine::Time::UnscaledDeltaTime(), kMaxCountedFrameTime);
    if (time >= engagementEventInterval) {
        if (AttributionWrapper* wrapper = attributionWrapper.Get()) {
            wrapper->OnUpdateEngagement();
        }
        // Subtracting keeps the remainder: 30.02 leaves 0.02 towards the next event, so the
        // average spacing holds. Resetting to zero would add a little delay each time.
        time -= engagementEventInterval;
    }
}

} // namespace Vornik::HyperCasual

PENMARROW_REGISTER_COMPONENT(Vornik::HyperCasual::CpiTestKit);
