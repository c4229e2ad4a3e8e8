/*
 * Drops a ball through a trigger ring onto solid ground and checks that the 2D relay on each
 * passes the contact on, together with its own collider. Subscribers append to one shared list, so
 * both the content and the order of events are compared. The relay's log lines for trigger enter
 * and exit are checked as well.
 */
#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics2d/Physics2DTest.h"
#include "game/utilities/LogCapture.h"

using engine::Collider2D;
using engine::GameObject;
using physics2d_test::Box;

namespace {

class Relays2D : public physics2d_test::Physics2DTest {};

} // namespace

TEST_F(Relays2D, RepublishesTriggerAndCollisionContactsWithItsCollider)
{
    LogCapture log;
    GameObject* ring = GameObject::Create("Ring");
    ring->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    auto* trigger = ring->AddComponent<Game::CollisionEventHandlersBroadcast2D>();
    Box("Ground", {0.0f, -4.0f}, {10.0f, 1.0f}, false);
    auto* ground = GameObject::Find("Ground")->AddComponent<Game::CollisionEventHandlersBroadcast2D>();
    std::vector<std::string> heard;
    // The label is captured by value because the returned handler outlives this call's argument;
    // the list is shared by reference.
    const auto note = [&](const std::string& what) {
        return [&heard, what](Collider2D* other, Collider2D* own) {
            heard.push_back(what + " " + other->Name() + " " + own->Name());
        };
    };
    trigger->OnTriggerEnterHandler2D.Subscribe(note("enter"));
    trigger->OnTriggerExitHandler2D.Subscribe(note("exit"));
    // Stays are only counted, since their number depends on how long the fall through the ring
    // takes.
    int stays = 0;
    trigger->OnTriggerStayHandler2D.Subscribe([&](Collider2D*, Collider2D*) { ++stays; });
    ground->OnCollisionEnterHandler2D.Subscribe([&](const engine::Collision2D& collision, Collider2D* own) {
        heard.push_back("collision " + collision.collider->Name() + " " + own->Name());
    });

    Box("Ball", {0.0f, 2.0f}, {0.2f, 0.2f});
    Step(150);
    // Falling from y = 2, the ball meets the ring at the origin before the ground at y = -4.
    EXPECT_EQ((std::vector<std::string>{"enter Ball Ring", "exit Ball Ring", "collision Ball Ground"}), heard);
    EXPECT_GT(stays, 0);
    // Two lines in all: the stays and the ground contact add none.
    ASSERT_EQ(2u, log.messages.size());
    EXPECT_EQ("[CollisionEventHandler2DsBroadcast] OnTriggerEnter: Ball , self: Ring", log.messages[0].text);
    EXPECT_EQ("[CollisionEventHandler2DsBroadcast] OnTriggerExit: Ball , self: Ring", log.messages[1].text);
}
