#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Scene;
class Transform;

// A scene object: a name, a tag, a layer, an active flag and components, the first of
// which is always its Transform (or RectTransform). It is owned by its parent's Transform,
// or by its scene while it is a root.
class GameObject : public Object {
public:
    // A new active object, the last child of parent, or the last root of the active scene.
    // Creating under an object being destroyed is a programming error.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The same with a RectTransform, for UI.
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    // How many times any object's layer changed: while it stands, no layer changed.
    static std::uint64_t LayerChanges();

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    // Set by DontDestroyOnLoad.
    bool SurvivesSceneLoad() const { return survivesSceneLoad_; }

    // Constructs a T and adds it; its Awake and OnEnable run at once when this object is
    // active (after the batch, inside a CreationBatch).
    template <class T>
    T* AddComponent()
    {
        auto component = std::make_unique<T>();
        T* added = component.get();
        AddComponent(std::move(component));
        return added;
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    // Lookups by type; derived types match. "InParent" starts at this object and walks up;
    // "InChildren" starts here and goes depth first in child order. Unless includeInactive,
    // objects inactive in the hierarchy are skipped.
    template <class T>
    T* GetComponent() const
    {
        return static_cast<T*>(FindComponent(&CastTo<T>));
    }
    template <class T>
    bool TryGetComponent(T*& out) const
    {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        return Typed<T>(CollectComponents(&CastTo<T>));
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const
    {
        return static_cast<T*>(FindComponentInParent(&CastTo<T>, includeInactive));
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const
    {
        return Typed<T>(CollectComponentsInParent(&CastTo<T>, includeInactive));
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        return static_cast<T*>(FindComponentInChildren(&CastTo<T>, includeInactive));
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        return Typed<T>(CollectComponentsInChildren(&CastTo<T>, includeInactive));
    }

    // A snapshot of the components in order, the Transform first.
    std::vector<Component*> Components() const;
    // Changes whenever a component is added or removed, to a value no other object's version
    // ever had, so a list derived from the components can be kept until it differs.
    std::uint64_t ComponentsVersion() const { return componentsVersion_; }
    // The last version given to any object: while it stands, no object's components changed.
    static std::uint64_t LatestComponentsVersion();

    // The first object active in the hierarchy with this name, in creation order. A name
    // with '/' is a path of names ending at the object; a leading '/' anchors it at a root.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Component;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject* object);

    // The component as the requested type, type-erased, or null when it is not one.
    using ComponentCast = void* (*)(Component&);
    template <class T>
    static void* CastTo(Component& component)
    {
        return dynamic_cast<T*>(&component);
    }
    template <class T>
    static std::vector<T*> Typed(const std::vector<void*>& found)
    {
        std::vector<T*> typed;
        typed.reserve(found.size());
        for (void* each : found) {
            typed.push_back(static_cast<T*>(each));
        }
        return typed;
    }

    GameObject(std::string name, Scene* scene);
    static GameObject* CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform);

    void* FindComponent(ComponentCast cast) const;
    void* FindComponentInParent(ComponentCast cast, bool includeInactive) const;
    void* FindComponentInChildren(ComponentCast cast, bool includeInactive) const;
    std::vector<void*> CollectComponents(ComponentCast cast) const;
    std::vector<void*> CollectComponentsInParent(ComponentCast cast, bool includeInactive) const;
    std::vector<void*> CollectComponentsInChildren(ComponentCast cast, bool includeInactive) const;
    void CollectFrom(ComponentCast cast, std::vector<void*>& found) const;
    void CollectInChildren(ComponentCast cast, bool includeInactive, std::vector<void*>& found) const;

    // Destroys the whole subtree: every OnDisable due, then every OnDestroy, then frees it.
    void DestroyNow() override;
    bool BeingDestroyed() const;
    void RemoveComponent(Component* component);

    GameObject* ParentObject() const;
    // The subtree in pre-order, this object first. Only valid inside a CallbackScope once
    // game code may run.
    std::vector<GameObject*> Subtree() const;
    bool ActivityFromParent() const;
    // Recomputes the activity of the subtree after a change of its own flag or its parent
    // and, if it changed, tells the components.
    void RefreshActivity();
    static void NotifyActivityChanged(const std::vector<GameObject*>& objects);
    void MarkSubtreeDestroyed();
    void SetSceneOfSubtree(Scene* scene);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool survivesSceneLoad_ = false;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t componentsVersion_;
};

template <class T>
T* Component::GetComponent() const
{
    return gameObject_->GetComponent<T>();
}
template <class T>
bool Component::TryGetComponent(T*& out) const
{
    return gameObject_->TryGetComponent<T>(out);
}
template <class T>
std::vector<T*> Component::GetComponents() const
{
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const
{
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const
{
    return gameObject_->GetComponentsInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const
{
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

} // namespace engine

#include "engine/core/Transform.h"
