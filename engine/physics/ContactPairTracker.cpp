#include "engine/physics/ContactPairTracker.h"

#include <algorithm>

namespace engine {

namespace {

auto KeyOf(const ContactPairTracker::Touch& touch)
{
    return std::pair(touch.firstSerial, touch.secondSerial);
}

} // namespace

std::vector<ContactPairTracker::Pair> ContactPairTracker::CollectPairs(std::vector<ContactPairEvent>& found)
{
    // Sorting small keys (the index keeps touches of one pair in their order) beats moving touches.
    order_.clear();
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        order_.push_back({KeyOf(touches_[i]), i});
    }
    std::sort(order_.begin(), order_.end());
    std::vector<Pair> pairs;
    for (const auto& [key, index] : order_) {
        const Touch& touch = touches_[index];
        if (pairs.empty() || pairs.back().Key() != KeyOf(touch)) {
            pairs.push_back({touch.firstSerial, touch.secondSerial, touch.first, touch.second, touch.isTrigger,
                             touch.relativeVelocity});
            ContactPairEvent& event = found.emplace_back();
            event.isTrigger = touch.isTrigger;
            event.first = touch.first;
            event.second = touch.second;
            event.relativeVelocity = touch.relativeVelocity;
        }
        if (!touch.isTrigger) {
            ContactPairEvent& event = found.back();
            event.contacts.push_back(touch.contact);
            event.impulse += touch.contact.normal * touch.normalImpulse;
        }
    }
    touches_.clear();
    return pairs;
}

void ContactPairTracker::EndStep(std::vector<ContactPairEvent>& events)
{
    events.clear();
    std::vector<ContactPairEvent> found;
    std::vector<Pair> current = CollectPairs(found);
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < current.size() || j < pairs_.size()) {
        bool takeCurrent = j == pairs_.size() || (i < current.size() && current[i].Key() <= pairs_[j].Key());
        if (takeCurrent) {
            bool continues = j < pairs_.size() && current[i].Key() == pairs_[j].Key();
            found[i].phase = continues ? ContactPhase::Stay : ContactPhase::Enter;
            events.push_back(std::move(found[i]));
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
    pairs_ = std::move(current);
}

void ContactPairTracker::Forget(std::uint64_t serial)
{
    std::erase_if(pairs_, [serial](const Pair& pair) { return pair.firstSerial == serial || pair.secondSerial == serial; });
}

} // namespace engine
