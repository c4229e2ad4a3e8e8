#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "engine/physics2d/ContactEvent2D.h"

namespace engine {

// Listens to a world's contacts and keeps the set of touching collider pairs. After each
// step TakeEvents compares it with the last step's: a new pair enters, a lasting one stays,
// one no longer touching exits (a pair that began and ended within the step enters and
// exits). Box2D only reports; nothing here calls game code.
class ContactTracker2D : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    // This step's events in pair order (by the colliders' creation).
    std::vector<ContactEvent2D> TakeEvents();
    // Ends the collider's pairs without exit events.
    void Forget(const Collider2D& collider);

private:
    struct Pair {
        ContactEvent2D state;
        int touching = 0;
        bool entered = false;
    };
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    Pair* Find(b2Contact& contact);
    static void Capture(b2Contact& contact, ContactEvent2D& state);

    std::map<Key, Pair> pairs_;
};

} // namespace engine
