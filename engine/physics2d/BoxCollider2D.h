#pragma once

#include "engine/core/Vector2.h"
#include "engine/physics2d/Collider2D.h"

namespace engine {

// A rectangle of the given size in the transform's frame, centred at the offset.
class BoxCollider2D : public Collider2D {
public:
    const Vector2& Size() const { return size_; }
    void SetSize(const Vector2& size);

    void Fields(FieldVisitor& v) override;

protected:
    b2Fixture* CreateFixture(b2Body& host, b2FixtureDef& definition, const ShapePose2D& pose) const override;

private:
    Vector2 size_ = Vector2::one;
};

} // namespace engine
