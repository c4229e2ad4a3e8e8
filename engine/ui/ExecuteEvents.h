#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/CallbackScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProgrammingError.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/EnabledInterfaces.h"
#include "engine/ui/EventFunction.h"
#include "engine/ui/GuardedCall.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IDropHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/IUpdateSelectedHandler.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Sends events to the handlers on objects. What a handler throws is logged as an exception
// and the other handlers still run.
class ExecuteEvents {
public:
    static constexpr EventFunction<IPointerEnterHandler, PointerEventData> pointerEnterHandler{
        &IPointerEnterHandler::OnPointerEnter};
    static constexpr EventFunction<IPointerExitHandler, PointerEventData> pointerExitHandler{
        &IPointerExitHandler::OnPointerExit};
    static constexpr EventFunction<IPointerDownHandler, PointerEventData> pointerDownHandler{
        &IPointerDownHandler::OnPointerDown};
    static constexpr EventFunction<IPointerUpHandler, PointerEventData> pointerUpHandler{
        &IPointerUpHandler::OnPointerUp};
    static constexpr EventFunction<IPointerClickHandler, PointerEventData> pointerClickHandler{
        &IPointerClickHandler::OnPointerClick};
    static constexpr EventFunction<IInitializePotentialDragHandler, PointerEventData> initializePotentialDrag{
        &IInitializePotentialDragHandler::OnInitializePotentialDrag};
    static constexpr EventFunction<IBeginDragHandler, PointerEventData> beginDragHandler{
        &IBeginDragHandler::OnBeginDrag};
    static constexpr EventFunction<IDragHandler, PointerEventData> dragHandler{&IDragHandler::OnDrag};
    static constexpr EventFunction<IEndDragHandler, PointerEventData> endDragHandler{&IEndDragHandler::OnEndDrag};
    static constexpr EventFunction<IDropHandler, PointerEventData> dropHandler{&IDropHandler::OnDrop};
    static constexpr EventFunction<IScrollHandler, PointerEventData> scrollHandler{&IScrollHandler::OnScroll};
    static constexpr EventFunction<IUpdateSelectedHandler, BaseEventData> updateSelectedHandler{
        &IUpdateSelectedHandler::OnUpdateSelected};
    static constexpr EventFunction<ISelectHandler, BaseEventData> selectHandler{&ISelectHandler::OnSelect};
    static constexpr EventFunction<IDeselectHandler, BaseEventData> deselectHandler{&IDeselectHandler::OnDeselect};

    // Sends the event to every handler on the target; true when there was one. Data of the
    // wrong type for the event is a programming error.
    template <class Handler, class Data>
    static bool Execute(GameObject* target, BaseEventData& data, EventFunction<Handler, Data> function)
    {
        if (target == nullptr || target->IsDestroyed()) {
            return false;
        }
        auto* typed = dynamic_cast<Data*>(&data);
        if (typed == nullptr) {
            throw ProgrammingError(std::string("the event for ") + typeid(Handler).name() + " needs " +
                                   typeid(Data).name());
        }
        const CallbackScope scope;
        const std::vector<Handler*> handlers = EnabledInterfaces<Handler>(*target);
        for (Handler* handler : handlers) {
            GuardedCall([&] { (handler->*function.method)(*typed); });
        }
        return !handlers.empty();
    }

    // Sends the event to the first object, from root up its parents, that has a handler for
    // it, and returns that object (null when none has).
    template <class Handler, class Data>
    static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& data, EventFunction<Handler, Data> function)
    {
        GameObject* handler = GetEventHandler<Handler>(root);
        Execute(handler, data, function);
        return handler;
    }

    template <class Handler>
    static bool CanHandleEvent(const GameObject* object)
    {
        return object != nullptr && !object->IsDestroyed() && !EnabledInterfaces<Handler>(*object).empty();
    }

    // The first object, from root up its parents, with a handler of the kind; or null.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* root)
    {
        for (GameObject* each = root; each != nullptr; each = Parent(*each)) {
            if (CanHandleEvent<Handler>(each)) {
                return each;
            }
        }
        return nullptr;
    }

private:
    static GameObject* Parent(const GameObject& object);
};

} // namespace engine
