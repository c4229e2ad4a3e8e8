/*
 * Records pointer events as text so that tests can compare what happened, and in which order, with
 * a plain list of strings. Each handler passes its event's name to one helper, which adds the
 * object's name and appends to a journal shared by all recorders. The event data is neither read
 * nor changed.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IDropHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::test {

// Writes "<object>.<event>" into the journal for every pointer event but clicks.
class PointerRecorder : public UIBehaviour,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IInitializePotentialDragHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IDropHandler {
public:
    static std::vector<std::string>& Journal()
    {
        // One list for the whole program, created on first use. It keeps its entries until a
        // caller clears it, so a test must do that before it starts counting.
        static std::vector<std::string> journal;
        return journal;
    }

    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Note("InitializePotentialDrag"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
    void OnDrop(PointerEventData&) override { Note("Drop"); }

private:
    // The name is copied into the entry at the time of the event, so entries stay readable after
    // their object is destroyed. An object called List yields "List.Drop".
    void Note(const std::string& event) { Journal().push_back(Name() + "." + event); }
};

} // namespace engine::test
