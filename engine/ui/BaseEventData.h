#pragma once

#include "engine/core/Ref.h"

namespace engine {

class BaseInputModule;
class EventSystem;
class GameObject;

// What an event carries: the event system that sends it, and whether a handler used it.
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem);
    virtual ~BaseEventData() = default;

    bool Used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

    EventSystem* GetEventSystem() const { return eventSystem_.Get(); }
    BaseInputModule* CurrentInputModule() const;
    GameObject* SelectedObject() const;
    void SetSelectedObject(GameObject* selected);

private:
    Ref<EventSystem> eventSystem_;
    bool used_ = false;
};

} // namespace engine
