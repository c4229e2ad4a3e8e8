/*
 * Keeps a per-world set of touching contact manifolds and lists them in dispatcher order. Bullet's
 * two global callbacks lead to Started and Ended, which use Of to find the set of the manifold's
 * world and then insert or erase by binary search. InDispatcherOrder merges that set with the
 * predictive manifolds.
 */
#include "engine/physics/TouchingManifolds.h"

#include <algorithm>
#include <functional>

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <LinearMath/btAlignedObjectArray.h>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsObjectKind.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

TouchingManifolds::TouchingManifolds()
{
    // Process-wide hooks; each finds the world through the manifold's first object.
    gContactStartedCallback = &TouchingManifolds::Started;
    gContactEndedCallback = &TouchingManifolds::Ended;
}

// The hooks stay installed, since they are static functions that serve the other worlds too.
TouchingManifolds::~TouchingManifolds() = default;

TouchingManifolds* TouchingManifolds::Of(const btPersistentManifold& manifold)
{
    // One object is enough to find the world. Its user index tells which type the user pointer is
    // cast to, so the two must be set together.
    const btCollisionObject* object = manifold.getBody0();
    if (object == nullptr || !IsEngineObject(object)) {
        return nullptr;
    }
    switch (static_cast<PhysicsObjectKind>(object->getUserIndex())) {
    case PhysicsObjectKind::Body:
        return &static_cast<const PhysicsBody*>(object->getUserPointer())->World().Touching();
    case PhysicsObjectKind::Collider:
        return &static_cast<const PhysicsCollider*>(object->getUserPointer())->World().Touching();
    }
    return nullptr;
}

void TouchingManifolds::Started(btPersistentManifold* const& manifold)
{
    if (TouchingManifolds* touching = Of(*manifold)) {
        auto& manifolds = touching->manifolds_;
        auto at = std::lower_bound(manifolds.begin(), manifolds.end(), manifold, std::less<>());
        // A manifold already in the set is not added twice, which lets Ended remove it with a
        // single erase.
        if (at == manifolds.end() || *at != manifold) {
            manifolds.insert(at, manifold);
        }
    }
}

void TouchingManifolds::Ended(btPersistentManifold* const& manifold)
{
    if (TouchingManifolds* touching = Of(*manifold)) {
        auto& manifolds = touching->manifolds_;
        auto at = std::lower_bound(manifolds.begin(), manifolds.end(), manifold, std::less<>());
        if (at != manifolds.end() && *at == manifold) {
            manifolds.erase(at);
        }
    }
}

void TouchingManifolds::InDispatcherOrder(const btAlignedObjectArray<btPersistentManifold*>& predictive,
                                          std::vector<const btPersistentManifold*>& ordered)
{
    // The dispatcher keeps each manifold's index in its array up to date; sorting by indices
    // read once beats comparing through the manifolds.
    indexed_.clear();
    for (const btPersistentManifold* manifold : manifolds_) {
        // Address order can differ between runs, so the dispatcher's index decides the order
        // instead.
        indexed_.emplace_back(manifold->m_index1a, manifold);
    }
    for (int i = 0; i < predictive.size(); ++i) {
        indexed_.emplace_back(predictive[i]->m_index1a, predictive[i]);
    }
    std::sort(indexed_.begin(), indexed_.end());
    ordered.clear();
    for (const auto& [index, manifold] : indexed_) {
        // A manifold that is both touching and predictive gives two equal pairs, which sorting
        // puts side by side: indices 7, 2 and 7 again come out as 2, 7.
        if (ordered.empty() || ordered.back() != manifold) {
            ordered.push_back(manifold);
        }
    }
}

} // namespace engine
