/*
 * Picks a birth position and a unit direction in local space. SamplePoint chooses the sampler for
 * the shape, which draws from the caller's generator and sizes the result by the module's fields.
 * The draws advance that generator, so changing their number or order shifts the values later
 * taken from it.
 */
#include "engine/particles/ShapeModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Vector2.h"

namespace engine {

namespace {

// Rejection sampling keeps both uniform over the area or volume.
Vector3 InsideUnitSphere(RandomGenerator& random)
{
    // Points outside the sphere are drawn again, so the number of draws varies; about 52% of the
    // cube's points (pi / 6) are kept.
    for (;;) {
        // Drawn last coordinate first, in one fixed order whatever the compiler: the order
        // every recorded result was made with.
        const float z = random.Range(-1.0f, 1.0f);
        const float y = random.Range(-1.0f, 1.0f);
        const Vector3 p(random.Range(-1.0f, 1.0f), y, z);
        if (p.SqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vector2 InsideUnitCircle(RandomGenerator& random)
{
    for (;;) {
        const float y = random.Range(-1.0f, 1.0f);
        const Vector2 p(random.Range(-1.0f, 1.0f), y);
        if (p.x * p.x + p.y * p.y <= 1.0f) {
            return p;
        }
    }
}

} // namespace

ShapeModule::Point ShapeModule::SamplePoint(RandomGenerator& random) const
{
    if (!enabled) {
        return {Vector3::zero, Vector3::forward};
    }
    switch (shapeType) {
    case ParticleSystemShapeType::Sphere: return SphereSample(random, false);
    case ParticleSystemShapeType::Hemisphere: return SphereSample(random, true);
    case ParticleSystemShapeType::Cone: return ConeSample(random);
    case ParticleSystemShapeType::Box: return BoxSample(random);
    }
    // Reached only when shapeType holds a value outside the enum.
    return {Vector3::zero, Vector3::forward};
}

ShapeModule::Point ShapeModule::SphereSample(RandomGenerator& random, bool hemisphere) const
{
    Vector3 unit = InsideUnitSphere(random);
    if (hemisphere) {
        // Folding the lower half up keeps the points uniform and uses the same draws as a full
        // sphere.
        unit.z = std::abs(unit.z);
    }
    // The direction comes from the unit point, so a sphere of radius 0 still sprays every way.
    const float length = unit.Magnitude();
    return {unit * radius, length > 0.0f ? unit / length : Vector3::forward};
}

ShapeModule::Point ShapeModule::ConeSample(RandomGenerator& random) const
{
    const Vector2 disc = InsideUnitCircle(random);
    const float fromAxis = std::sqrt(disc.x * disc.x + disc.y * disc.y);
    // The tilt grows with distance from the axis: at angle 25, disc point (0.3, 0.4) lies 0.5 out
    // and tilts 12.5 degrees; with radius 2 it is born at (0.6, 0.8, 0).
    const float spread = std::clamp(angle, 0.0f, 90.0f) * fromAxis * kDeg2Rad;
    // The exact centre has no outward direction; zero avoids the division, and the result points
    // straight along +z.
    const Vector2 outward = fromAxis > 0.0f ? Vector2(disc.x / fromAxis, disc.y / fromAxis) : Vector2(0.0f, 0.0f);
    const float sine = std::sin(spread);
    return {Vector3(disc.x * radius, disc.y * radius, 0.0f),
            Vector3(outward.x * sine, outward.y * sine, std::cos(spread))};
}

ShapeModule::Point ShapeModule::BoxSample(RandomGenerator& random) const
{
    const float z = random.Range(-0.5f, 0.5f);
    const float y = random.Range(-0.5f, 0.5f);
    const Vector3 unit(random.Range(-0.5f, 0.5f), y, z);
    // The unit box is centred on the origin, so a scale of 4 spans -2 to 2.
    return {Vector3::Scale(unit, scale), Vector3::forward};
}

void ShapeModule::Fields(FieldVisitor& v)
{
    v.Field("enabled", enabled);
    v.Field("shapeType", shapeType);
    v.Field("radius", radius);
    v.Field("angle", angle);
    v.Field("scale", scale);
}

} // namespace engine
