#pragma once

#include <memory>

class b2World;

namespace engine {

class ContactTracker2D;

// A 2D world. Simulate advances it by one step; the same steps from the same state give
// the same result. Destroy the objects whose bodies live in it before the world itself.
class PhysicsScene2D {
public:
    PhysicsScene2D();
    ~PhysicsScene2D();
    PhysicsScene2D(const PhysicsScene2D&) = delete;
    PhysicsScene2D& operator=(const PhysicsScene2D&) = delete;

    // Bodies take up the transforms moved since the last step, the world advances under
    // Physics2D's gravity (8 velocity and 3 position iterations), bodies write their
    // transforms back, and the contact and trigger events gathered in the step are
    // delivered before it returns. The step must be a positive number of seconds.
    void Simulate(float step);

    b2World& World() const { return *world_; }
    ContactTracker2D& Contacts() const { return *contacts_; }

private:
    void ReadMovedTransforms();
    void WriteMovedTransforms();

    std::unique_ptr<ContactTracker2D> contacts_;
    std::unique_ptr<b2World> world_;
};

} // namespace engine
