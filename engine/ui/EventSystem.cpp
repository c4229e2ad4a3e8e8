/*
 * Drives one input module per frame, changes the selection with paired events, and merges the hits
 * of many raycasters into one sorted list. Tick takes one priority-sorted snapshot of the modules
 * and uses it to update them, to choose the active one and to fall back; ChangeModule does every
 * switch. Calls into modules and raycasters go through GuardedCall one at a time, so each has its
 * own guard. Enabling puts the system in the list current() reads, and disabling gives up the
 * active module before leaving it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/EnabledComponents.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/ExecuteEvents.h"

PENMARROW_REGISTER_COMPONENT(engine::EventSystem);

namespace engine {

void EventSystem::Fields(FieldVisitor& v)
{
    v.Field("pixelDragThreshold", pixelDragThreshold);
    v.Field("firstSelectedGameObject", firstSelectedGameObject);
}

namespace {

// One hit's sort values, declared in the order Precedes compares them; a later field counts only
// when all earlier ones are equal.
struct SortKey {
    int priority;
    float cameraDepth;
    int sortingLayer;
    int sortingOrder;
    int depth;
    float distance;
    int index;
};

SortKey KeyOf(const RaycastResult& result)
{
    const BaseRaycaster* module = result.module.Get();
    const Camera* camera = module != nullptr ? module->EventCamera() : nullptr;
    return {module != nullptr ? module->SortOrderPriority() : INT_MIN,
            camera != nullptr ? camera->depth : -std::numeric_limits<float>::infinity(),
            result.sortingLayer,
            result.sortingOrder,
            result.depth,
            result.distance,
            result.index};
}

// Lexicographic, so the order is strict and weak whatever the raycasters report.
bool Precedes(const RaycastResult& a, const RaycastResult& b)
{
    const SortKey x = KeyOf(a);
    const SortKey y = KeyOf(b);
    if (x.priority != y.priority) {
        return x.priority > y.priority;
    }
    if (x.cameraDepth != y.cameraDepth) {
        return x.cameraDepth > y.cameraDepth;
    }
    if (x.sortingLayer != y.sortingLayer) {
        return x.sortingLayer > y.sortingLayer;
    }
    if (x.sortingOrder != y.sortingOrder) {
        return x.sortingOrder > y.sortingOrder;
    }
    if (x.depth != y.depth) {
        return x.depth > y.depth;
    }
    // The one measured value where smaller wins: at equal depth, a hit at distance 2 comes before
    // one at 5.
    if (x.distance != y.distance) {
        return x.distance < y.distance;
    }
    return x.index < y.index;
}

} // namespace

EventSystem* EventSystem::current()
{
    const std::vector<EventSystem*>& systems = EnabledComponents<EventSystem>::Items();
    return systems.empty() ? nullptr : systems.front();
}

// Selecting null only deselects, since Execute does nothing for a null target. Selecting the
// object already selected sends no events.
void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* pointer)
{
    if (selecting_) {
        Log::Error("a selection was made while the selection was changing; it is ignored");
        return;
    }
    if (currentSelected_.Get() == selected) {
        return;
    }
    BaseEventData ownData(this);
    BaseEventData& data = pointer != nullptr ? *pointer : ownData;
    selecting_ = true;
    // Deselect is sent before the field changes, so its handlers still read the old object from
    // CurrentSelectedGameObject; select handlers read the new one.
    ExecuteEvents::Execute(currentSelected_.Get(), data, ExecuteEvents::deselectHandler);
    currentSelected_ = selected;
    ExecuteEvents::Execute(selected, data, ExecuteEvents::selectHandler);
    selecting_ = false;
}

bool EventSystem::IsFocused() const { return Input::IsApplicationFocused(); }

void EventSystem::RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& raycastResults)
{
    raycastResults.clear();
    // A local copy, so the loop holds if a raycaster changes the registered set. The check below
    // is made just before each call because an earlier raycast may have destroyed or deactivated a
    // later raycaster.
    const std::vector<BaseRaycaster*> raycasters = BaseRaycaster::All();
    for (BaseRaycaster* raycaster : raycasters) {
        if (!raycaster->IsDestroyed() && raycaster->IsActive()) {
            GuardedCall([&] { raycaster->Raycast(eventData, raycastResults); });
        }
    }
    // The index may repeat between raycasters, so full ties do occur; the stable sort leaves those
    // in the order the raycasters ran.
    std::stable_sort(raycastResults.begin(), raycastResults.end(), Precedes);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    BaseInputModule* module = currentInputModule_.Get();
    return module != nullptr && module->IsPointerOverGameObject(pointerId);
}

void EventSystem::OnEnable()
{
    UIBehaviour::OnEnable();
    EnabledComponents<EventSystem>::Add(this);
}

void EventSystem::OnDisable()
{
    UIBehaviour::OnDisable();
    // Leaves no active module, so the first Tick after enabling again has to choose and activate
    // one. It runs before Remove, while this system is still in the list.
    ChangeModule(nullptr);
    EnabledComponents<EventSystem>::Remove(this);
}

void EventSystem::Tick()
{
    const std::vector<BaseInputModule*> modules = Modules();
    for (BaseInputModule* module : modules) {
        GuardedCall([module] { module->UpdateModule(); });
    }
    // Drops an active module that is gone from the object or disabled, so it cannot stay active
    // merely because no other asks. With none active, ChangeModule(nullptr) returns at once.
    if (std::find(modules.begin(), modules.end(), CurrentInputModule()) == modules.end()) {
        ChangeModule(nullptr);
    }
    // Asking outweighs priority: if A (priority 1) is active but does not ask and B (priority 0)
    // does, B takes over. Priority decides only between modules that both ask.
    const auto asks = std::find_if(modules.begin(), modules.end(), [](BaseInputModule* module) {
        // Starts false, so a module that throws while being asked counts as not asking.
        bool asks = false;
        GuardedCall(
            [&] { asks = !module->IsDestroyed() && module->IsModuleSupported() && module->ShouldActivateModule(); });
        return asks;
    });
    if (asks != modules.end()) {
        ChangeModule(*asks);
    } else if (CurrentInputModule() == nullptr) {
        const auto supported = std::find_if(modules.begin(), modules.end(), [](BaseInputModule* module) {
            bool supported = false;
            GuardedCall([&] { supported = !module->IsDestroyed() && module->IsModuleSupported(); });
            return supported;
        });
        ChangeModule(supported != modules.end() ? *supported : nullptr);
    }
    if (BaseInputModule* module = CurrentInputModule()) {
        GuardedCall([module] { module->Process(); });
    }
}

std::vector<BaseInputModule*> EventSystem::Modules() const
{
    std::vector<BaseInputModule*> modules;
    for (BaseInputModule* module : GetComponents<BaseInputModule>()) {
        if (module->IsActiveAndEnabled()) {
            modules.push_back(module);
        }
    }
    // Stable, so modules of equal priority keep their component order.
    std::stable_sort(modules.begin(), modules.end(),
                     [](const BaseInputModule* a, const BaseInputModule* b) { return a->Priority() > b->Priority(); });
    return modules;
}

// Both calls run before the field is assigned, so inside DeactivateModule and ActivateModule
// CurrentInputModule() still returns the previous module.
void EventSystem::ChangeModule(BaseInputModule* module)
{
    BaseInputModule* previous = CurrentInputModule();
    if (previous == module) {
        return;
    }
    if (previous != nullptr) {
        GuardedCall([previous] { previous->DeactivateModule(); });
    }
    if (module != nullptr) {
        GuardedCall([module] { module->ActivateModule(); });
    }
    currentInputModule_ = module;
}

} // namespace engine
