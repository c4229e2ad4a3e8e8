/*
 * A behaviour for physics tests that turns contact callbacks into strings a test can compare in
 * order. Trigger callbacks go straight to Note; collision callbacks first pass through
 * NoteCollision, which copies the collision into lastCollision, so a hook can already read it
 * there.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace physics_test {

// Notes every contact callback as "<callback> <other object's name>"; a hook runs after each.
class ContactLog : public engine::Behaviour {
public:
    std::vector<std::string> entries;
    std::optional<engine::Collision> lastCollision;
    // Runs during event delivery and may change the scene. Its argument refers into entries, so it
    // is valid only until that vector is changed.
    std::function<void(const std::string&)> hook;

    int Count(const std::string& entry) const
    {
        int count = 0;
        for (const std::string& each : entries) {
            count += each == entry ? 1 : 0;
        }
        return count;
    }

    void OnTriggerEnter(engine::Collider* other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider* other) override { Note("TriggerStay", other); }
    void OnTriggerExit(engine::Collider* other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const engine::Collision& collision) override { NoteCollision("CollisionEnter", collision); }
    void OnCollisionStay(const engine::Collision& collision) override { NoteCollision("CollisionStay", collision); }
    void OnCollisionExit(const engine::Collision& collision) override { NoteCollision("CollisionExit", collision); }

private:
    void NoteCollision(const std::string& callback, const engine::Collision& collision)
    {
        lastCollision = collision;
        Note(callback, collision.GetCollider());
    }

    void Note(const std::string& callback, engine::Collider* other)
    {
        // Recorded before the hook runs, so the entry stays even if the hook throws.
        entries.push_back(callback + " " + other->Name());
        if (hook) {
            hook(entries.back());
        }
    }
};

} // namespace physics_test
