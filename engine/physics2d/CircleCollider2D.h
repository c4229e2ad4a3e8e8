#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

// A circle centred at the offset; its radius grows with the larger of the transform's x
// and y scales.
class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    void Fields(FieldVisitor& v) override;

protected:
    b2Fixture* CreateFixture(b2Body& host, b2FixtureDef& definition, const ShapePose2D& pose) const override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
