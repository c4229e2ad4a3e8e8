/*
 * Waits for several routines by counting: each is wrapped in Run, whose callback lowers a shared
 * counter, and the waiting routine polls that counter once a frame.
 */
#include "game/utilities/CoroutineUtilities.h"

#include <memory>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"

namespace Utilities {

using engine::Routine;

namespace {

Routine CoWhenAll(engine::Ref<engine::Behaviour> go, std::vector<Routine> routines)
{
    if (routines.empty()) {
        co_return;
    }
    // Shared with the completion callbacks, which may outlive this routine.
    const auto remaining = std::make_shared<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(routines.size()));
    for (Routine& routine : routines) {
        // A host destroyed meanwhile refuses every start, as a disabled one does.
        if (engine::Behaviour* host = go.Get()) {
            engine::StartRoutine(*host, CoroutineUtilities::Run(std::move(routine), [remaining] { --*remaining; }));
        }
    }
    // Tested before the first wait, so no frame is lost when the count is already 0.
    while (*remaining > 0) {
        co_await engine::NextFrame();
    }
}

} // namespace

Routine CoroutineUtilities::WhenAll(engine::Behaviour& go, std::vector<Routine> routines)
{
    // Not a coroutine itself: the reference becomes a Ref right here, so the suspended routine
    // never holds a plain reference to a host that may be destroyed.
    return CoWhenAll(engine::Ref<engine::Behaviour>(&go), std::move(routines));
}

Routine CoroutineUtilities::Run(Routine routine, std::function<void()> onDone)
{
    co_await std::move(routine);
    if (onDone) {
        onDone();
    }
}

Routine CoroutineUtilities::WaitForSeconds(float sec) { co_await engine::WaitForSeconds(sec); }

} // namespace Utilities
