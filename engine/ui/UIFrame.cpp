#include "engine/ui/UIFrame.h"

#include "engine/core/CallbackScope.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void UIFrame::Step()
{
    // Objects destroyed by handlers stay in memory until the whole step is over.
    const CallbackScope scope;
    Canvas::ForceUpdateCanvases();
    if (EventSystem* eventSystem = EventSystem::current()) {
        eventSystem->Tick();
    }
}

} // namespace engine
