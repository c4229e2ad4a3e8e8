#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class Collider;

// The behaviours that hear of a collider's contacts: those on its object, then those on its
// rigid body's object when that is another one. Kept across steps until the components of
// either object change or the collider moves with another body.
class ContactListeners {
public:
    using List = std::vector<Ref<Behaviour>>;

    // Shared, so a handler that adds or removes components while the caller walks the list
    // changes the next list, not this one.
    const std::shared_ptr<const List>& Of(const Collider& collider);
    // Whether Of would give a list with anyone in it; most colliders have no one listening,
    // and this answers without reading the list.
    bool AnyOf(const Collider& collider);
    // To be called when the collider's body changes: the next Of looks at both objects again.
    void Recheck() { checkedAt_ = 0; }

private:
    std::shared_ptr<const List> list_;
    bool empty_ = true;
    // GameObject::LatestComponentsVersion() when the list was last found current.
    std::uint64_t checkedAt_ = 0;
    std::uint64_t ownVersion_ = 0;
    std::uint64_t bodyVersion_ = 0;
};

} // namespace engine
