#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule of total height (caps included) along direction: 0 = x, 1 = y, 2 = z.
class CapsuleCollider : public Collider {
public:
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    int Direction() const { return direction_; }
    void SetDirection(int direction);

    void Fields(FieldVisitor& v) override;

protected:
    ColliderGeometry Geometry() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace engine
