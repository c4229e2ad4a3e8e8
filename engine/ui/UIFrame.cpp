#include "engine/ui/UIFrame.h"

#include "engine/core/CallbackScope.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

struct Clock {
    float time = 0.0f;
    float deltaTime = 0.0f;
};

Clock& FrameClock()
{
    static Clock clock;
    return clock;
}

} // namespace

void UIFrame::Step(float unscaledTime, float unscaledDeltaTime)
{
    FrameClock() = {unscaledTime, unscaledDeltaTime};
    // Objects destroyed by handlers stay in memory until the whole step is over.
    const CallbackScope scope;
    Canvas::ForceUpdateCanvases();
    if (EventSystem* eventSystem = EventSystem::current()) {
        eventSystem->Tick();
    }
}

float UIFrame::UnscaledTime() { return FrameClock().time; }

float UIFrame::UnscaledDeltaTime() { return FrameClock().deltaTime; }

} // namespace engine
