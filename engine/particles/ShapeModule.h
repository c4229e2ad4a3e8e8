#pragma once

#include "engine/core/RandomGenerator.h"
#include "engine/core/Vector3.h"
#include "engine/particles/ParticleSystemShapeType.h"

namespace engine {

class FieldVisitor;

// Where in the system's local space particles are born and which way they set off. Sphere:
// anywhere inside, outward from the centre. Hemisphere: the half on the +z side. Cone: on its
// base disc, turned out from +z by up to angle at the rim. Box: anywhere inside, along +z.
// Disabled, they start at the origin along +z.
struct ShapeModule {
    struct Point {
        Vector3 position;
        // Of unit length.
        Vector3 direction;
    };

    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    // Sphere, hemisphere and cone base.
    float radius = 1.0f;
    // Cone, in degrees, clamped to 0..90.
    float angle = 25.0f;
    // Box size.
    Vector3 scale = Vector3::one;

    Point SamplePoint(RandomGenerator& random) const;

    void Fields(FieldVisitor& v);

private:
    Point SphereSample(RandomGenerator& random, bool hemisphere) const;
    Point ConeSample(RandomGenerator& random) const;
    Point BoxSample(RandomGenerator& random) const;
};

} // namespace engine
