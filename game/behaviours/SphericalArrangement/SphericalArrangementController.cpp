/*
 * Converts polar and elevation angles to points on a sphere, both to place the target and to
 * sample orbit lines. Each physics step first runs the updaters, which may change the angles, and
 * then places the target from the result. The stored angles are in degrees and are not wrapped;
 * they become radians just before the conversion.
 */
#include "game/behaviours/SphericalArrangement/SphericalArrangementController.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Quaternion.h"
#include "engine/core/TypeRegistry.h"
#include "game/behaviours/SphericalArrangement/SphericalArrangementBehaviours.h"

namespace Utilities {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDegToRad = 0.017453292f;
// The elevation step toward which the up direction points.
constexpr float kUpStepDegrees = 0.01f;

struct Span {
    bool fullCircle;
    float degrees;
};

// Measures the way from one angle up to the other across the 360 degree wrap: 350 to 10 gives 20.
// Equal angles mean a full circle only with a positive step, otherwise 0; 0 to 360 also gives 0.
Span SpanOf(float from, float to, float delta)
{
    if (from == to && delta > 0.0f) {
        return {true, 360.0f};
    }
    return {false, std::fmod(to - from + 360.0f, 360.0f)};
}

} // namespace

engine::Vector3 SphericalArrangementController::SphericalToCartesian(float radius, float polar, float elevation)
{
    return {radius * std::cos(elevation) * std::cos(polar), radius * std::sin(elevation),
            radius * std::cos(elevation) * std::sin(polar)};
}

void SphericalArrangementController::UpdateTransform()
{
    const float polar = _polar * kPi / 180.0f;
    const engine::Vector3 p = SphericalToCartesian(_radius, polar, _elevation * kPi / 180.0f);
    // A second point slightly higher in elevation gives the tangent used as up. It stays nearly at
    // right angles to the outward direction even at the poles, where a fixed vertical up would be
    // parallel to it.
    const engine::Vector3 q = SphericalToCartesian(_radius, polar, (_elevation + kUpStepDegrees) * kPi / 180.0f);
    const engine::Vector3 step = q - p;
    const float length = step.Magnitude();
    // The step is about 0.000175 times the radius, so a radius below roughly 0.057 gets a zero up
    // vector.
    const engine::Vector3 up = length > 1e-5f ? step / length : engine::Vector3::zero;
    if (_targetTransform) {
        _targetTransform->SetPosition(p);
        _targetTransform->SetRotation(engine::Quaternion::LookRotation(p, up));
    }
}

std::vector<engine::Vector3> SphericalArrangementController::GetOrbitPositions(
    float fromPolar, float toPolar, float deltaPolar, float fromElevation, float toElevation, float deltaElevation,
    int orbitLineMaxCount, bool /*isFill*/) const
{
    const Span polarSpan = SpanOf(fromPolar, toPolar, deltaPolar);
    const Span elevationSpan = SpanOf(fromElevation, toElevation, deltaElevation);
    // An angle with equal ends and no positive step is held at its start value.
    const bool polarMoves = !(deltaPolar <= 0.0f && fromPolar == toPolar);
    const bool elevationMoves = !(deltaElevation <= 0.0f && fromElevation == toElevation);
    float polarOffset = 0.0f;
    float elevationOffset = 0.0f;
    std::vector<engine::Vector3> positions;
    while (true) {
        positions.push_back(SphericalToCartesian(_radius, (fromPolar + polarOffset) * kDegToRad,
                                                 (fromElevation + elevationOffset) * kDegToRad));
        // At least, not exactly: a count of 0 or less with an offset that never advances would
        // otherwise never stop.
        if (static_cast<int>(positions.size()) >= orbitLineMaxCount) {
            break;
        }
        bool goOn = false;
        // When just one angle goes full circle, it alone decides the end, and the other keeps
        // advancing even past its own span.
        if (polarSpan.fullCircle && !elevationSpan.fullCircle) {
            goOn = polarOffset < polarSpan.degrees;
        } else if (elevationSpan.fullCircle && !polarSpan.fullCircle) {
            goOn = elevationOffset < elevationSpan.degrees;
        } else {
            // Otherwise the walk lasts until both spans are covered: two full circles at steps of
            // 90 and 45 give 9 points, with the first angle reaching 720.
            goOn = elevationOffset < elevationSpan.degrees || polarOffset < polarSpan.degrees;
        }
        // The test follows the push, so a full circle at a step of 90 yields 0, 90, 180, 270 and
        // 360.
        if (!goOn) {
            break;
        }
        if (elevationMoves) {
            elevationOffset += deltaElevation;
        }
        if (polarMoves) {
            polarOffset += deltaPolar;
        }
    }
    return positions;
}

void SphericalArrangementController::FixedUpdate()
{
    // Updaters come before the placement so that their changes show in the same step; empty
    // references are skipped.
    for (const engine::Ref<Game::SphericalArrangementBehaviours>& behaviour : _sphericalArrangementBehaviours) {
        if (behaviour) {
            behaviour->ManualFixedUpdate();
        }
    }
    if (_enabledAutoUpdateTransform) {
        UpdateTransform();
    }
}

void SphericalArrangementController::Fields(engine::FieldVisitor& v)
{
    v.Field("_targetTransform", _targetTransform);
    v.Field("_polar", _polar);
    v.Field("_elevation", _elevation);
    v.Field("_radius", _radius);
    v.Field("_enabledAutoUpdateTransform", _enabledAutoUpdateTransform);
    v.Field("_sphericalArrangementBehaviours", _sphericalArrangementBehaviours);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::SphericalArrangementController);
