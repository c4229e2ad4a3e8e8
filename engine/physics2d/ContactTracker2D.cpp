/*
 * During a step the Box2D callbacks only update one record per collider pair, and TakeEvents turns
 * the records into events afterwards. BeginContact creates or reuses a record, PreSolve refreshes
 * its data and EndContact lowers its count. The key is the two instance ids in ascending order, so
 * a pair has one record whichever fixture Box2D names first.
 */
#include "engine/physics2d/ContactTracker2D.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/physics2d/Box2DMath.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

namespace {

// The pair's colliders in creation order.
std::pair<Collider2D*, Collider2D*> Ordered(b2Contact& contact)
{
    Collider2D* a = &Collider2D::Of(*contact.GetFixtureA());
    Collider2D* b = &Collider2D::Of(*contact.GetFixtureB());
    return a->InstanceId() < b->InstanceId() ? std::pair(a, b) : std::pair(b, a);
}

} // namespace

void ContactTracker2D::BeginContact(b2Contact* contact)
{
    const auto [first, second] = Ordered(*contact);
    auto [found, added] = pairs_.try_emplace(Key(first->InstanceId(), second->InstanceId()));
    Pair& pair = found->second;
    if (added) {
        pair.state.first = first;
        pair.state.second = second;
        pair.state.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    }
    // A pair can have several contacts when a collider has several fixtures. With two touching,
    // the first EndContact leaves 1 and the pair lasts.
    ++pair.touching;
    Capture(*contact, pair.state);
}

void ContactTracker2D::EndContact(b2Contact* contact)
{
    // The record may already be gone through Forget. At zero it stays in the map, as TakeEvents
    // still has to report the exit.
    if (Pair* pair = Find(*contact); pair != nullptr && pair->touching > 0) {
        --pair->touching;
    }
}

void ContactTracker2D::PreSolve(b2Contact* contact, const b2Manifold*)
{
    if (Pair* pair = Find(*contact)) {
        Capture(*contact, pair->state);
    }
}

std::vector<ContactEvent2D> ContactTracker2D::TakeEvents()
{
    std::vector<ContactEvent2D> events;
    const auto add = [&events](const ContactEvent2D& state, ContactEvent2D::Phase phase) {
        events.push_back(state);
        events.back().phase = phase;
    };
    for (auto each = pairs_.begin(); each != pairs_.end();) {
        Pair& pair = each->second;
        if (!pair.entered) {
            pair.entered = true;
            add(pair.state, ContactEvent2D::Phase::Enter);
        } else if (pair.touching > 0) {
            // A known pair that parted and touched again since the last call also lands here, as a
            // stay.
            add(pair.state, ContactEvent2D::Phase::Stay);
        }
        if (pair.touching > 0) {
            ++each;
            continue;
        }
        add(pair.state, ContactEvent2D::Phase::Exit);
        events.back().points.clear();
        // Once erased, the pair enters again at its next touch.
        each = pairs_.erase(each);
    }
    return events;
}

void ContactTracker2D::Forget(const Collider2D& collider)
{
    const std::uint64_t id = collider.InstanceId();
    std::erase_if(pairs_, [id](const auto& entry) { return entry.first.first == id || entry.first.second == id; });
}

ContactTracker2D::Pair* ContactTracker2D::Find(b2Contact& contact)
{
    const auto [first, second] = Ordered(contact);
    const auto found = pairs_.find(Key(first->InstanceId(), second->InstanceId()));
    return found == pairs_.end() ? nullptr : &found->second;
}

void ContactTracker2D::Capture(b2Contact& contact, ContactEvent2D& state)
{
    Collider2D& colliderA = Collider2D::Of(*contact.GetFixtureA());
    const bool aIsFirst = state.first.Get() == &colliderA;
    const Vector2 velocityA = FromB2(contact.GetFixtureA()->GetBody()->GetLinearVelocity());
    const Vector2 velocityB = FromB2(contact.GetFixtureB()->GetBody()->GetLinearVelocity());
    state.firstBody = state.first->AttachedRigidbody();
    state.secondBody = state.second->AttachedRigidbody();
    state.firstVelocity = aIsFirst ? velocityA : velocityB;
    state.secondVelocity = aIsFirst ? velocityB : velocityA;
    state.points.clear();
    // A trigger has no contact points or solved normal. Box2D does not call PreSolve for sensors,
    // so its velocities date from the latest BeginContact.
    if (state.trigger) {
        return;
    }
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    // Box2D's normal points from fixture A to fixture B.
    state.normal = aIsFirst ? FromB2(manifold.normal) : -FromB2(manifold.normal);
    // Only the first pointCount entries of the world manifold are filled in.
    for (int i = 0; i < contact.GetManifold()->pointCount; ++i) {
        state.points.push_back(FromB2(manifold.points[i]));
    }
}

} // namespace engine
