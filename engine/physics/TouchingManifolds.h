#pragma once

#include <utility>
#include <vector>

class btPersistentManifold;
template <typename T>
class btAlignedObjectArray;

namespace engine {

// The manifolds of one world that hold contact points, kept up to date by Bullet's contact
// started and ended callbacks, so a step's contacts are read from these few instead of every
// manifold of every overlapping pair.
class TouchingManifolds {
public:
    TouchingManifolds();
    ~TouchingManifolds();
    TouchingManifolds(const TouchingManifolds&) = delete;
    TouchingManifolds& operator=(const TouchingManifolds&) = delete;

    // These and the predictive manifolds (which Bullet fills without the callbacks), in the
    // dispatcher's order, into ordered.
    void InDispatcherOrder(const btAlignedObjectArray<btPersistentManifold*>& predictive,
                           std::vector<const btPersistentManifold*>& ordered);

private:
    static void Started(btPersistentManifold* const& manifold);
    static void Ended(btPersistentManifold* const& manifold);
    static TouchingManifolds* Of(const btPersistentManifold& manifold);

    // Sorted by address: a flat set walks without a miss per entry, and few manifolds start or
    // end touching per step.
    std::vector<const btPersistentManifold*> manifolds_;
    // Kept to reuse its storage.
    std::vector<std::pair<int, const btPersistentManifold*>> indexed_;
};

} // namespace engine
