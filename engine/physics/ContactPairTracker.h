#pragma once

#include <compare>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/ContactPairEvent.h"

namespace engine {

// Turns what each step touches into enter, stay and exit events per collider pair. Pairs are
// keyed by the colliders' serials, lower first, and events come out in key order.
class ContactPairTracker {
public:
    // One contact point (or, for a trigger pair, one touching manifold) seen this step, with
    // first the collider of lower serial.
    struct Touch {
        std::uint64_t firstSerial = 0;
        std::uint64_t secondSerial = 0;
        ColliderHandle first;
        ColliderHandle second;
        bool isTrigger = false;
        PhysicsContact contact;
        float normalImpulse = 0.0f;
        Vector3 relativeVelocity;
    };

    void AddTouch(const Touch& touch) { touches_.push_back(touch); }
    // Compares this step's touches with the last step's pairs and writes the events.
    void EndStep(std::vector<ContactPairEvent>& events);
    // Drops the pairs of a collider without an exit.
    void Forget(std::uint64_t serial);

private:
    struct Pair {
        std::uint64_t firstSerial = 0;
        std::uint64_t secondSerial = 0;
        ColliderHandle first;
        ColliderHandle second;
        bool isTrigger = false;
        Vector3 relativeVelocity;

        auto Key() const { return std::pair(firstSerial, secondSerial); }
    };

    std::vector<Pair> CollectPairs(std::vector<ContactPairEvent>& contactsOut);

    std::vector<Touch> touches_;
    std::vector<std::pair<std::pair<std::uint64_t, std::uint64_t>, std::size_t>> order_;
    std::vector<Pair> pairs_;
};

} // namespace engine
