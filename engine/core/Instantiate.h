#pragma once

#include <concepts>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class Component;
class GameObject;
class Template;
class Transform;

namespace detail {
// Where a clone's root goes: the original's world pose as a root; the original's local
// pose under a parent, or its world pose kept; or a given world position and rotation.
struct Placement {
    enum class Pose { OriginalWorld, OriginalLocal, KeepWorld, Given };
    Pose pose = Pose::OriginalWorld;
    Transform* parent = nullptr;
    Vector3 position;
    Quaternion rotation;

    static Placement Under(Transform* parent, bool worldPositionStays);
    static Placement At(const Vector3& position, const Quaternion& rotation, Transform* parent);
};
GameObject* InstantiateObject(const GameObject& original, const Placement& placement);
GameObject* InstantiateTemplate(const Template& original, const Placement& placement);
Component* InstantiateComponent(const Component& original, const Placement& placement);
} // namespace detail

// Clones a template, a live object with its subtree, or a component's object (returning the
// clone's matching component). The clone's root is named "<name>(Clone)"; references inside
// the cloned tree point into the clone, others are kept; Awake and OnEnable run once the
// whole clone exists. A template's or a root object's clone has the original's world pose.
GameObject* Instantiate(const GameObject& original);
GameObject* Instantiate(const Template& original);
// Under parent (a root when null) with the original's local pose, or keeping its world pose.
GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(const Template& original, Transform* parent, bool worldPositionStays = false);
// At a world position and rotation, under parent when given.
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

template <std::derived_from<Component> T>
T* Instantiate(const T& original)
{
    return static_cast<T*>(detail::InstantiateComponent(original, {}));
}
template <std::derived_from<Component> T>
T* Instantiate(const T& original, Transform* parent, bool worldPositionStays = false)
{
    const auto placement = detail::Placement::Under(parent, worldPositionStays);
    return static_cast<T*>(detail::InstantiateComponent(original, placement));
}
template <std::derived_from<Component> T>
T* Instantiate(const T& original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr)
{
    return static_cast<T*>(detail::InstantiateComponent(original, detail::Placement::At(position, rotation, parent)));
}

} // namespace engine
