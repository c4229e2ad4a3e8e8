#include "engine/core/Transform.h"

#include <algorithm>
#include <limits>

#include "engine/core/ProgrammingError.h"
#include "engine/core/Scene.h"

namespace engine {

Transform::Transform() = default;

Transform::~Transform() = default;

void Transform::SetParent(Transform* parent)
{
    if (parent == parent_) {
        return;
    }
    GameObject* object = GetGameObject();
    if (parent != nullptr && parent->IsChildOf(this)) {
        throw ProgrammingError("cannot move '" + object->Name() + "' under itself");
    }
    if (object->BeingDestroyed() || (parent != nullptr && parent->GetGameObject()->BeingDestroyed())) {
        throw ProgrammingError("cannot move '" + object->Name() + "' in or out of a tree being destroyed");
    }
    Scene* scene = parent != nullptr ? parent->GetGameObject()->scene_ : object->scene_;
    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (scene != object->scene_) {
        object->SetSceneOfSubtree(scene);
    }
    AttachLast(std::move(self), parent);
    object->RefreshActivity();
}

Transform* Transform::Root() const
{
    const Transform* root = this;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    return const_cast<Transform*>(root);
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= ChildCount()) {
        throw ProgrammingError("child index " + std::to_string(index) + " is out of range for '" + Name() + "'");
    }
    return children_[static_cast<std::size_t>(index)]->GetTransform();
}

int Transform::GetSiblingIndex() const
{
    const Owners& siblings = Siblings();
    const GameObject* object = GetGameObject();
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [object](const auto& each) { return each.get() == object; });
    return static_cast<int>(found - siblings.begin());
}

void Transform::SetSiblingIndex(int index)
{
    Owners& siblings = Siblings();
    const auto from = siblings.begin() + GetSiblingIndex();
    const auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (to < from) {
        std::rotate(to, from, from + 1);
    } else {
        std::rotate(from, from + 1, to + 1);
    }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

Transform* Transform::Find(std::string_view path) const
{
    const Transform* found = this;
    std::size_t start = 0;
    while (found != nullptr) {
        const std::size_t slash = path.find('/', start);
        found = found->FindChild(path.substr(start, slash - start));
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return const_cast<Transform*>(found);
}

bool Transform::IsChildOf(const Transform* parent) const
{
    for (const Transform* each = this; each != nullptr; each = each->parent_) {
        if (each == parent) {
            return true;
        }
    }
    return false;
}

Transform::Owners& Transform::Siblings() const
{
    return parent_ != nullptr ? parent_->children_ : GetGameObject()->scene_->roots_;
}

std::unique_ptr<GameObject> Transform::DetachFromOwner()
{
    Owners& siblings = Siblings();
    const auto found = siblings.begin() + GetSiblingIndex();
    std::unique_ptr<GameObject> object = std::move(*found);
    siblings.erase(found);
    return object;
}

void Transform::AttachLast(std::unique_ptr<GameObject> object, Transform* parent)
{
    parent_ = parent;
    Owners& siblings = parent != nullptr ? parent->children_ : object->scene_->roots_;
    siblings.push_back(std::move(object));
}

Transform* Transform::FindChild(std::string_view name) const
{
    for (const auto& child : children_) {
        if (child->Name() == name) {
            return child->GetTransform();
        }
    }
    return nullptr;
}

} // namespace engine
