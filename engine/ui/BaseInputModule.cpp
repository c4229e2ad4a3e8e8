/*
 * Holds what input modules share: picking a raycast hit, telling objects that the pointer has left
 * or reached them, and lending out a reusable event record. HandlePointerExitAndEnter uses
 * FindCommonRoot to limit its events to the part of the hierarchy that changed, and pointerEnter
 * and hovered in the pointer data carry the state from one call to the next.
 */
#include "engine/ui/BaseInputModule.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

bool BaseInputModule::IsPointerOverGameObject(int) { return false; }

EventSystem* BaseInputModule::GetEventSystem() const { return GetComponent<EventSystem>(); }

// Keeps the order of the candidates, so the caller decides which hit comes first.
RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& candidates)
{
    const auto found = std::find_if(candidates.begin(), candidates.end(),
                                    [](const RaycastResult& each) { return each.gameObject.IsAlive(); });
    return found != candidates.end() ? *found : RaycastResult();
}

GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b)
{
    if (a == nullptr || b == nullptr) {
        return nullptr;
    }
    // Starts at a itself, so a is the answer when b lies below it.
    for (Transform* each = a->GetTransform(); each != nullptr; each = each->Parent()) {
        if (b->GetTransform()->IsChildOf(each)) {
            return each->GetGameObject();
        }
    }
    return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& pointer, GameObject* newEnterTarget)
{
    if (newEnterTarget == nullptr || !pointer.pointerEnter.IsAlive()) {
        // The list is moved out and cleared before the handlers run, so a handler that touches
        // pointer.hovered cannot disturb this loop.
        const std::vector<Ref<GameObject>> hovered = std::move(pointer.hovered);
        pointer.hovered.clear();
        for (const Ref<GameObject>& each : hovered) {
            ExecuteEvents::Execute(each.Get(), pointer, ExecuteEvents::pointerExitHandler);
        }
        if (newEnterTarget == nullptr) {
            pointer.pointerEnter = nullptr;
            return;
        }
    }
    if (pointer.pointerEnter.Get() == newEnterTarget) {
        return;
    }
    // The common root gets neither event. Moving between two buttons of one panel exits the first
    // and enters the second; moving from a button to its panel just exits the button.
    GameObject* commonRoot = FindCommonRoot(pointer.pointerEnter.Get(), newEnterTarget);
    for (GameObject* each = pointer.pointerEnter.Get(); each != nullptr && each != commonRoot;) {
        ExecuteEvents::Execute(each, pointer, ExecuteEvents::pointerExitHandler);
        std::erase(pointer.hovered, Ref<GameObject>(each));
        // The parent is read after the handlers ran, so a handler that moves the object changes
        // the rest of the walk.
        Transform* parent = each->GetTransform()->Parent();
        each = parent != nullptr ? parent->GetGameObject() : nullptr;
    }
    // Set between the two walks: exit handlers still see the old target, enter handlers the new
    // one.
    pointer.pointerEnter = newEnterTarget;
    for (GameObject* each = newEnterTarget; each != nullptr && each != commonRoot;) {
        ExecuteEvents::Execute(each, pointer, ExecuteEvents::pointerEnterHandler);
        pointer.hovered.emplace_back(each);
        Transform* parent = each->GetTransform()->Parent();
        each = parent != nullptr ? parent->GetGameObject() : nullptr;
    }
}

// Each call resets and returns the same record, so a caller should not keep the reference for a
// later event.
BaseEventData& BaseInputModule::GetBaseEventData()
{
    if (baseEventData_ == nullptr) {
        baseEventData_ = std::make_unique<BaseEventData>(GetEventSystem());
    }
    baseEventData_->Reset();
    return *baseEventData_;
}

} // namespace engine
