#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class GameObject;
class Scene;

// Places its GameObject in the parent-child tree. A Transform owns its children's
// GameObjects, in order.
class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    Transform* Parent() const { return parent_; }
    // A null parent makes it a root of its scene. Moving under itself or a descendant, or
    // in or out of a subtree being destroyed, is a programming error.
    void SetParent(Transform* parent);
    Transform* Root() const;

    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;

    // The index among its parent's children, or among the scene's roots.
    int GetSiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // A direct child by name, or a path of child names separated by '/'; inactive children
    // count. Null when there is none.
    Transform* Find(std::string_view path) const;
    // True for this transform itself and for every descendant of parent.
    bool IsChildOf(const Transform* parent) const;

private:
    friend class GameObject;

    using Owners = std::vector<std::unique_ptr<GameObject>>;

    // The list that owns this transform's GameObject: the parent's children or the scene's roots.
    Owners& Siblings() const;
    std::unique_ptr<GameObject> DetachFromOwner();
    void AttachLast(std::unique_ptr<GameObject> object, Transform* parent);
    Transform* FindChild(std::string_view name) const;

    Transform* parent_ = nullptr;
    Owners children_;
};

} // namespace engine
