#pragma once

#include <compare>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/ContactPairEvent.h"
#include "engine/physics/PhysicsContact.h"

namespace engine {

// Turns what each step touches into enter, stay and exit events per collider pair. Pairs are
// keyed by the colliders' serials, lower first, and events come out in key order.
class ContactPairTracker {
public:
    // A pair seen touching this step, with first the collider of lower serial.
    struct Touch {
        std::uint64_t firstSerial = 0;
        std::uint64_t secondSerial = 0;
        ColliderHandle first;
        ColliderHandle second;
        bool isTrigger = false;
        Vector3 relativeVelocity;
    };

    // The contacts added after a touch, up to the next touch, are its pair's.
    void AddTouch(const Touch& touch)
    {
        touches_.push_back({touch, static_cast<std::uint32_t>(touchContacts_.size())});
    }
    void AddContact(const PhysicsContact& contact, float normalImpulse)
    {
        touchContacts_.push_back({contact, normalImpulse});
    }
    // Compares this step's touches with the last step's pairs and writes the events, and the
    // contacts they name.
    void EndStep(std::vector<ContactPairEvent>& events, std::vector<PhysicsContact>& contacts);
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

    // This step's pairs into current_, with their events (but for the phase) into found_.
    void CollectPairs(std::vector<PhysicsContact>& contacts);

    struct TouchContact {
        PhysicsContact contact;
        float normalImpulse;
    };
    struct TouchRun {
        Touch touch;
        std::uint32_t firstContact;
    };

    std::vector<TouchRun> touches_;
    std::vector<TouchContact> touchContacts_;
    std::vector<std::pair<std::pair<std::uint64_t, std::uint64_t>, std::size_t>> order_;
    // Members only so that their storage is reused from step to step.
    std::vector<Pair> current_;
    std::vector<ContactPairEvent> found_;
    // The last step's pairs.
    std::vector<Pair> pairs_;
};

} // namespace engine
