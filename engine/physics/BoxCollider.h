/*
 * Declares a collider that stores a centre and a size, one on each axis by default, and overrides
 * the base's Geometry() and Fields() hooks.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center);
    const Vector3& Size() const { return size_; }
    void SetSize(const Vector3& size);

    void Fields(FieldVisitor& v) override;

protected:
    ColliderGeometry Geometry() const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one;
};

} // namespace engine
