/*
 * Groups the touches recorded during a step into collider pairs and compares them with the
 * previous step's pairs. CollectPairs sorts and merges the touches into current_ and found_, which
 * match index by index. EndStep then walks current_ and pairs_ side by side, relying on both being
 * in key order, and keeps the current pairs for the next step.
 */
#include "engine/physics/ContactPairTracker.h"

#include <algorithm>

namespace engine {

namespace {

auto KeyOf(const ContactPairTracker::Touch& touch)
{
    return std::pair(touch.firstSerial, touch.secondSerial);
}

} // namespace

void ContactPairTracker::CollectPairs(std::vector<PhysicsContact>& contacts)
{
    // Sorting small keys (the index keeps touches of one pair in their order) beats moving touches.
    order_.clear();
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        order_.push_back({KeyOf(touches_[i].touch), i});
    }
    std::sort(order_.begin(), order_.end());
    current_.clear();
    found_.clear();
    contacts.clear();
    for (const auto& [key, index] : order_) {
        const Touch& touch = touches_[index].touch;
        // Touches of one pair are adjacent after the sort. The first sets the trigger flag and
        // relative velocity; later ones just add their contacts.
        if (current_.empty() || current_.back().Key() != key) {
            current_.push_back({touch.firstSerial, touch.secondSerial, touch.first, touch.second, touch.isTrigger,
                                touch.relativeVelocity});
            ContactPairEvent& event = found_.emplace_back();
            event.isTrigger = touch.isTrigger;
            event.first = touch.first;
            event.second = touch.second;
            event.firstContact = static_cast<std::uint32_t>(contacts.size());
            event.relativeVelocity = touch.relativeVelocity;
        }
        if (touch.isTrigger) {
            continue;
        }
        ContactPairEvent& event = found_.back();
        // Contacts lie in the order they were added, so a run ends where the next added touch
        // begins, not the next sorted one. Two touches starting at 0 and 2 with 5 contacts in all
        // own 0 to 1 and 2 to 4.
        std::size_t end = index + 1 < touches_.size() ? touches_[index + 1].firstContact : touchContacts_.size();
        for (std::size_t c = touches_[index].firstContact; c < end; ++c) {
            const TouchContact& each = touchContacts_[c];
            contacts.push_back(each.contact);
            ++event.contactCount;
            event.impulse += each.contact.normal * each.normalImpulse;
        }
    }
    touches_.clear();
    touchContacts_.clear();
}

void ContactPairTracker::EndStep(std::vector<ContactPairEvent>& events, std::vector<PhysicsContact>& contacts)
{
    events.clear();
    CollectPairs(contacts);
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < current_.size() || j < pairs_.size()) {
        // The lower key goes first: current (1,2), (1,4) against previous (1,2), (1,3) gives stay,
        // then exit for (1,3), then enter for (1,4).
        bool takeCurrent = j == pairs_.size() || (i < current_.size() && current_[i].Key() <= pairs_[j].Key());
        if (takeCurrent) {
            bool continues = j < pairs_.size() && current_[i].Key() == pairs_[j].Key();
            ContactPairEvent& event = events.emplace_back(found_[i]);
            event.phase = continues ? ContactPhase::Stay : ContactPhase::Enter;
            ++i;
            j += continues ? 1 : 0;
        } else {
            const Pair& ended = pairs_[j];
            ContactPairEvent& event = events.emplace_back();
            event.phase = ContactPhase::Exit;
            event.isTrigger = ended.isTrigger;
            event.first = ended.first;
            event.second = ended.second;
            event.relativeVelocity = ended.relativeVelocity;
            ++j;
        }
    }
    pairs_.swap(current_);
}

void ContactPairTracker::Forget(std::uint64_t serial)
{
    // Erasing keeps the remaining pairs in key order, as EndStep's walk needs.
    std::erase_if(pairs_, [serial](const Pair& pair) { return pair.firstSerial == serial || pair.secondSerial == serial; });
}

} // namespace engine
