#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/CollisionDetectionMode2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace Carriers {

// Carries the bodies under a root around by force, as a finger drags them: the owner
// calls Initialize once, then per physics step ManualFixedUpdate followed by any Moves,
// which push the main anchor in 3D or in 2D physics.
class CarrierController : public engine::Behaviour {
public:
    enum class PhysicsMode { TwoDimensional = 0, ThreeDimensional = 1 };

    // Collects the bodies under the root and sets their detection mode and layers.
    void Initialize();
    // The start of a physics step: no move applied yet.
    void ManualFixedUpdate() { _isControlled = false; }
    void ManualFixedLastUpdate() {}
    // Pushes the main anchor by force (x and y only in 2D), unless the strong-force gate
    // is enabled and has not opened yet.
    void Move(const engine::Vector3& force);

    // The nearest candidate by position, the earlier of equally near ones; null when none.
    engine::Rigidbody* PickNearestRigidbody(const engine::Vector3& point) const;
    engine::Rigidbody2D* PickNearestRigidbody2D(const engine::Vector2& point) const;

    // In 2D the 2D anchor's position with z = 0.
    engine::Vector3 MainAnchorPosition() const;
    // False only when attacks need control and no move was applied in this physics step.
    bool AllowAttack() const { return !_allowAttackOnlyControledEnabled || _isControlled; }

    void SetForceMultiplier(float forceMultiplier) { _forceMultiplier = forceMultiplier; }
    void SetProxyTarget(CarrierController* target) { _proxyTargetCarrierController = target; }
    void ClearProxyTarget() { _proxyTargetCarrierController = nullptr; }
    bool HasProxyTarget() const { return _proxyTargetCarrierController.IsAlive(); }
    CarrierController* ProxyTarget() const { return _proxyTargetCarrierController.Get(); }

    void LockEnabled();
    void LockDisabled();

    bool IsLock() const { return _isLock; }
    bool IsAllowProxy() const { return _allowProxy; }
    float MovePower() const { return _movePower; }
    float MinDistanceThresholdForApplyMove() const { return _minDistanceThresholdForApplyMove; }
    float MaxDistanceThresholdForApplyMove() const { return _maxDistanceThresholdForApplyMove; }
    bool ForceUseMainAnchorForMove() const { return _forceUseMainAnchorForMove; }
    bool IsMode2D() const { return _physicsMode == PhysicsMode::TwoDimensional; }
    bool IsMode3D() const { return _physicsMode == PhysicsMode::ThreeDimensional; }

    static bool TryGetComponent(const engine::GameObject* gameObject, CarrierController*& carrierController);
    // On the object itself or its nearest ancestor that has one.
    static bool TryGetComponentInParentAndSelf(const engine::GameObject* gameObject,
                                               CarrierController*& carrierController);

    void Fields(engine::FieldVisitor& v) override;

private:
    // The strong-force gate: true when the move may go on.
    bool PassesAccumulatedForceGate(const engine::Vector3& force);

    engine::Ref<engine::GameObject> _rootTransform;
    engine::Ref<engine::Rigidbody> _mainAnchor;
    engine::Ref<engine::Rigidbody2D> _mainAnchor2D;
    PhysicsMode _physicsMode = PhysicsMode::ThreeDimensional;
    // Layer masks whose integer values are used as layer numbers.
    std::int32_t _physicsLayer = 0;
    engine::Ref<engine::Rigidbody> _physicsRootRigidbody;
    engine::Ref<engine::Rigidbody2D> _physicsRootRigidbody2D;
    std::int32_t _physicsChildLayer = 0;
    engine::CollisionDetectionMode _collisionDetectionMode = engine::CollisionDetectionMode::Discrete;
    engine::CollisionDetectionMode2D _collisionDetectionMode2D = engine::CollisionDetectionMode2D::Discrete;
    bool _forceUseMainAnchorForMove = false;
    engine::Ref<engine::Rigidbody> _raycastRigidbody;
    engine::Ref<engine::Rigidbody2D> _raycastRigidbody2D;
    std::vector<engine::Ref<engine::Rigidbody>> _carrieableRigidbodies;
    std::vector<engine::Ref<engine::Rigidbody2D>> _carrieableRigidbodies2D;
    float _movePower = 800.0f;
    float _minDistanceThresholdForApplyMove = 0.0f;
    float _maxDistanceThresholdForApplyMove = 0.01f;
    bool _allowAttackOnlyControledEnabled = false;
    bool _allowAccForceMagEnabled = false;
    float _allowAccForceMagThreshold = 100.0f;
    float _allowAccForceMagLimitDuration = 1.0f;
    bool _isLock = false;
    bool _allowProxy = false;
    engine::Ref<CarrierController> _proxyTargetCarrierController;
    bool _isControlled = false;
    std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
    std::vector<engine::Ref<engine::Rigidbody2D>> _rigidbodies2D;
    float _forceMultiplier = 1.0f;
    // Starts equal to the limit, so the first strong force opens the gate for good.
    float _allowAccForceMagAccDuration = 1.0f;
};

} // namespace Carriers

template <>
struct engine::EnumNames<Carriers::CarrierController::PhysicsMode> {
    static constexpr EnumName<Carriers::CarrierController::PhysicsMode> table[] = {
        {Carriers::CarrierController::PhysicsMode::TwoDimensional, "TwoDimensional"},
        {Carriers::CarrierController::PhysicsMode::ThreeDimensional, "ThreeDimensional"}};
};
