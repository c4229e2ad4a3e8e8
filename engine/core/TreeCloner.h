#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FieldCloner.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// Clones an object tree inside one creation batch: first every object with its tag, layer,
// active flag, transform pose and components, then every component's fields through the
// reflection, references into the tree redirected to the clone and all others kept. Awake
// and OnEnable run when the batch ends, so each one sees the whole clone.
class TreeCloner {
public:
    // The clone of `original`, named `name`, the last child of `parent` (a root of the active
    // scene when null), its root's own active flag `rootActive`. `place` poses the clone's
    // root before any callback runs. On failure nothing is left behind.
    GameObject* Clone(const GameObject& original, std::string name, bool rootActive, Transform* parent,
                      const std::function<void(Transform&)>& place);

    // The clone of an object or component of the original tree, or null.
    Object* CloneOf(const Object& original) const;

private:
    GameObject* CloneObject(const GameObject& original, std::string name, bool active, Transform* parent);
    void CopyFields() const;

    // Known from its creation on, so a failure anywhere can take the clone down again.
    GameObject* root_ = nullptr;
    FieldCloner::Remap remap_;
    std::vector<std::pair<Component*, Component*>> components_;
};

} // namespace engine
