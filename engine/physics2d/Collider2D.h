#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/ShapePose2D.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class Body2D;
class FieldVisitor;
class PhysicsScene2D;
class Rigidbody2D;

// A 2D shape, carried by the nearest enabled Rigidbody2D on its object or above it, or
// else static at its own transform's pose. Its shape is built when it is enabled, from the
// transform's pose and world scale then, and removed when it is disabled, which ends its
// contact pairs without exit events. A trigger reports overlaps and stops nothing.
class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    // The shape's centre in the transform's frame.
    const Vector2& Offset() const { return offset_; }
    void SetOffset(const Vector2& offset);

    // Null when it is static, or disabled.
    Rigidbody2D* AttachedRigidbody() const { return rigidbody_.Get(); }

    // The collider a Box2D fixture of the engine belongs to.
    static Collider2D& Of(b2Fixture& fixture);

    void Fields(FieldVisitor& v) override;

protected:
    Collider2D();

    void OnEnable() override;
    void OnDisable() override;

    // Builds the shape again after a change of its geometry; its contact pairs go on.
    void Rebuild();
    virtual b2Fixture* CreateFixture(b2Body& host, b2FixtureDef& definition, const ShapePose2D& pose) const = 0;

private:
    friend class Rigidbody2D;

    bool Live() const;
    // Onto the nearest enabled body above, or onto its own static body.
    void Attach();
    void Detach();
    // The shape's place on the host body, from the transform's pose and scale now.
    ShapePose2D PoseOn(const b2Body& host) const;
    // Not attached, or not where it now belongs.
    bool Misplaced() const;
    Rigidbody2D* FindRigidbody() const;

    bool isTrigger_ = false;
    Vector2 offset_;
    Ref<Rigidbody2D> rigidbody_;
    std::unique_ptr<Body2D> ownBody_;
    b2Fixture* fixture_ = nullptr;
    PhysicsScene2D* scene_ = nullptr;
};

} // namespace engine
