#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class FieldVisitor;
class GameObject;
class Transform;

// A part of a GameObject, owned by it. The lookups forward to the GameObject.
class Component : public Object {
public:
    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;
    const std::string& Name() const;
    bool CompareTag(std::string_view tag) const;

    // The exact dynamic type, where the lookups below also accept derived types.
    template <class T>
    bool ExactTypeIs() const
    {
        return typeid(*this) == typeid(T);
    }

    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // The serialized fields, listed once; reading, writing and cloning all go through it.
    virtual void Fields(FieldVisitor&) {}

protected:
    Component() = default;

    // True from the moment its own or its GameObject's destruction has begun.
    bool BeingDestroyed() const;

private:
    friend class GameObject;

    // Runs its destruction handlers, then leaves its GameObject, which frees it.
    void DestroyNow() override;

    // Just added to its GameObject.
    virtual void Attached() {}
    // The GameObject's activity may have changed, or destruction has begun: bring the
    // callbacks in line with it.
    virtual void ActivityChanged() {}
    // The last word before the component is freed.
    virtual void RunDestroyHandlers() {}

    GameObject* gameObject_ = nullptr;
    bool destroying_ = false;
};

} // namespace engine

// The forwarding templates above need the whole GameObject; it is defined there.
#include "engine/core/GameObject.h"
