/*
 * Prepares the physics bodies of a carried object, pushes it by its main anchor and finds the body
 * nearest to a point. Initialize, Move and MainAnchorPosition ask IsMode3D which of two parallel
 * sets of fields to use, while each pick method is fixed to one set. Move asks the force gate
 * first; the gate's accumulated time lives in a field and so carries over from call to call. The
 * lock methods set a flag and log it, and do not touch the bodies.
 */
#include "game/utilities/Carriers/CarrierController.h"

#include <limits>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics2d/ForceMode2D.h"
#include "engine/time/Time.h"
#include "game/utilities/GameObjectUtilities.h"
#include "game/utilities/LoggerProxy.h"

namespace Carriers {

namespace {

// Every body on the root and its active descendants gets the detection mode; the
// ray-cast body's object goes to its layer and the other bodies under the physics root
// to the child layer.
template <class Body, class DetectionMode>
std::vector<engine::Ref<Body>> PrepareBodies(const engine::GameObject& root, DetectionMode detectionMode,
                                             const engine::Ref<Body>& raycastBody, int raycastLayer,
                                             const engine::Ref<Body>& physicsRootBody, int childLayer)
{
    std::vector<engine::Ref<Body>> bodies;
    for (Body* body : root.GetComponentsInChildren<Body>()) {
        body->SetCollisionDetectionMode(detectionMode);
        bodies.emplace_back(body);
    }
    // A live ray-cast body is a precondition here, while the physics root is optional: without
    // one, no child layer is set.
    raycastBody->GetGameObject()->SetLayer(raycastLayer);
    if (!physicsRootBody.IsAlive()) {
        return bodies;
    }
    std::vector<Body*> childBodies = physicsRootBody->template GetComponentsInChildren<Body>();
    // The root body needs the child layer too. Should the list already hold it, the same layer is
    // merely set twice.
    childBodies.push_back(physicsRootBody.Get());
    for (Body* body : childBodies) {
        // The ray-cast body may itself lie under the physics root; skipping it keeps the layer it
        // was given above.
        if (body != raycastBody.Get()) {
            body->GetGameObject()->SetLayer(childLayer);
        }
    }
    return bodies;
}

// Destroyed candidates are passed over.
template <class Body, class Point>
Body* Nearest(const std::vector<engine::Ref<Body>>& candidates, const Point& point)
{
    Body* nearest = nullptr;
    // Starting at infinity lets the first live candidate at a finite distance win. With an empty
    // list, or one of destroyed bodies only, nearest stays null.
    float nearestSqrDistance = std::numeric_limits<float>::infinity();
    for (const engine::Ref<Body>& candidate : candidates) {
        Body* body = candidate.Get();
        if (body == nullptr) {
            continue;
        }
        // Squared distances sort in the same order as distances and need no square root.
        const float sqrDistance = (body->Position() - point).SqrMagnitude();
        // The strict comparison keeps the earlier candidate in a tie.
        if (sqrDistance < nearestSqrDistance) {
            nearest = body;
            nearestSqrDistance = sqrDistance;
        }
    }
    return nearest;
}

} // namespace

// Needs the root and the body references of the current mode to be set. It fills only that mode's
// list, leaves the other as it was, and replaces the list when called again.
void CarrierController::Initialize()
{
    if (IsMode3D()) {
        _rigidbodies = PrepareBodies(*_rootTransform, _collisionDetectionMode, _raycastRigidbody, _physicsLayer,
                                     _physicsRootRigidbody, _physicsChildLayer);
    } else {
        _rigidbodies2D = PrepareBodies(*_rootTransform, _collisionDetectionMode2D, _raycastRigidbody2D,
                                       _physicsLayer, _physicsRootRigidbody2D, _physicsChildLayer);
    }
}

// Holds back movement until strong forces have been applied for long enough in total. Each call
// with a force above the threshold adds one fixed step, so the sum is real time only if calls come
// once per physics step. With a limit of 0.05 and a step of 0.02, the third strong call reaches
// 0.06 and passes.
bool CarrierController::PassesAccumulatedForceGate(const engine::Vector3& force)
{
    if (!_allowAccForceMagEnabled) {
        return true;
    }
    // A weaker force adds nothing but clears nothing either, so strong calls need not follow each
    // other.
    if (force.Magnitude() > _allowAccForceMagThreshold) {
        _allowAccForceMagAccDuration += engine::Time::FixedStep();
    }
    // The sum is not lowered here: once past the limit, weak forces pass as well until the field
    // or the limit is changed elsewhere.
    return _allowAccForceMagAccDuration > _allowAccForceMagLimitDuration;
}

// Does not read _isLock, so a caller that must respect the lock has to test it before calling.
void CarrierController::Move(const engine::Vector3& force)
{
    if (!PassesAccumulatedForceGate(force)) {
        return;
    }
    // The gate has judged the force as given; the multiplier changes the push but not whether it
    // passes.
    const engine::Vector3 scaled = force * _forceMultiplier;
    if (IsMode3D()) {
        _mainAnchor->AddForce(scaled, engine::ForceMode::Force);
    } else {
        // The 2D body takes x and y only; a z component is dropped.
        _mainAnchor2D->AddForce({scaled.x, scaled.y}, engine::ForceMode2D::Force);
    }
    // Reached only when a force was applied, so a push stopped by the gate does not mark the
    // carrier as controlled.
    _isControlled = true;
}

// Searches the carrieable bodies, not the list that Initialize gathers, and may return null.
engine::Rigidbody* CarrierController::PickNearestRigidbody(const engine::Vector3& point) const
{
    return Nearest(_carrieableRigidbodies, point);
}

engine::Rigidbody2D* CarrierController::PickNearestRigidbody2D(const engine::Vector2& point) const
{
    return Nearest(_carrieableRigidbodies2D, point);
}

engine::Vector3 CarrierController::MainAnchorPosition() const
{
    if (IsMode3D()) {
        return _mainAnchor->Position();
    }
    const engine::Vector2 position = _mainAnchor2D->Position();
    // A 2D position has no depth, so z is reported as 0.
    return {position.x, position.y, 0.0f};
}

void CarrierController::LockEnabled()
{
    _isLock = true;
    Utilities::LoggerProxy::Log("[CarrierController.LockEnabled] name: " + Name());
}

void CarrierController::LockDisabled()
{
    _isLock = false;
    Utilities::LoggerProxy::Log("[CarrierController.LockDisabled] name: " + Name());
}

// gameObject is dereferenced here and must not be null.
bool CarrierController::TryGetComponent(const engine::GameObject* gameObject, CarrierController*& carrierController)
{
    return gameObject->TryGetComponent(carrierController);
}

bool CarrierController::TryGetComponentInParentAndSelf(const engine::GameObject* gameObject,
                                                       CarrierController*& carrierController)
{
    return Utilities::GameObjectUtilities::TryGetComponentInParent(gameObject, carrierController, true);
}

// Visits run-time state, such as the gathered bodies, the controlled flag and the gate's
// accumulated time, along with the settings. The quoted names are what the visitor sees, so they
// do not follow when a member is renamed.
void CarrierController::Fields(engine::FieldVisitor& v)
{
    v.Field("_rootTransform", _rootTransform);
    v.Field("_mainAnchor", _mainAnchor);
    v.Field("_mainAnchor2D", _mainAnchor2D);
    v.Field("_physicsMode", _physicsMode);
    v.Field("_physicsLayer", _physicsLayer);
    v.Field("_physicsRootRigidbody", _physicsRootRigidbody);
    v.Field("_physicsRootRigidbody2D", _physicsRootRigidbody2D);
    v.Field("_physicsChildLayer", _physicsChildLayer);
    v.Field("_collisionDetectionMode", _collisionDetectionMode);
    v.Field("_collisionDetectionMode2D", _collisionDetectionMode2D);
    v.Field("_forceUseMainAnchorForMove", _forceUseMainAnchorForMove);
    v.Field("_raycastRigidbody", _raycastRigidbody);
    v.Field("_raycastRigidbody2D", _raycastRigidbody2D);
    v.Field("_carrieableRigidbodies", _carrieableRigidbodies);
    v.Field("_carrieableRigidbodies2D", _carrieableRigidbodies2D);
    v.Field("_movePower", _movePower);
    v.Field("_minDistanceThresholdForApplyMove", _minDistanceThresholdForApplyMove);
    v.Field("_maxDistanceThresholdForApplyMove", _maxDistanceThresholdForApplyMove);
    v.Field("_allowAttackOnlyControledEnabled", _allowAttackOnlyControledEnabled);
    v.Field("_allowAccForceMagEnabled", _allowAccForceMagEnabled);
    v.Field("_allowAccForceMagThreshold", _allowAccForceMagThreshold);
    v.Field("_allowAccForceMagLimitDuration", _allowAccForceMagLimitDuration);
    v.Field("_isLock", _isLock);
    v.Field("_allowProxy", _allowProxy);
    v.Field("_proxyTargetCarrierController", _proxyTargetCarrierController);
    v.Field("_isControlled", _isControlled);
    v.Field("_rigidbodies", _rigidbodies);
    v.Field("_rigidbodies2D", _rigidbodies2D);
    v.Field("_forceMultiplier", _forceMultiplier);
    v.Field("_allowAccForceMagAccDuration", _allowAccForceMagAccDuration);
}

} // namespace Carriers

PENMARROW_REGISTER_COMPONENT(Carriers::CarrierController);
