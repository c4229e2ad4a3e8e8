/*
 * Declares a collider described by a centre and a radius, whose overrides supply the sphere
 * geometry and add both values to the visited fields.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    void Fields(FieldVisitor& v) override;

protected:
    ColliderGeometry Geometry() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

} // namespace engine
