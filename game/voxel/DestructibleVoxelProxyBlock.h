/*
 * Declares the base block, whose virtual methods let a derived block add to breaking, flashing and
 * view shake. The owner initializes it, sets the two break options and later calls Break, which
 * reads them at that moment. The force ranges are visited fields, while the flags are runtime
 * state that Fields leaves out.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/DamageData.h"

namespace Game {

// A rigid stand-in for a bone's parts: kinematic while bound, it breaks loose as one body
// when the bone's subtree is destroyed.
class DestructibleVoxelProxyBlock : public engine::Behaviour {
public:
    virtual void Initialize(bool receiveDamageShockViewEnabled);
    // Binds the block without touching the flash setting, which stays at its last value, false by
    // default.
    void Initialize() { SetPhysics(false); }
    virtual void Break(const DamageData* damageData, engine::Transform* newParent);
    // Empty here, so callers can flash any block without asking its kind; the head overrides it.
    virtual void UpdateReceiveDamageShockView(const engine::Color& /*color*/, float /*rate*/) {}
    // Shakes the model only; the block's body stays.
    virtual void SetViewOffset(const engine::Vector3& offset);

    void SetPhysics(bool on);
    void SetBreakForceEnabled(bool enabled) { _breakForceEnabled = enabled; }
    // Has an effect only together with SetBreakForceEnabled, since Break applies no impulse at all
    // while that is off.
    void SetFlyToCameraWhenBrokenEnabled(bool enabled) { _flyToCameraWhenBrokenEnabled = enabled; }
    bool IsBroken() const { return _isBroken; }
    engine::Transform* ViewAnchor() const { return _viewAnchor.Get(); }
    engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    bool ReceiveDamageShockViewEnabled() const { return _receiveDamageShockViewEnabled; }

private:
    void AddBreakImpulse(const DamageData* damageData);
    engine::Vector3 FlyToCameraDirection(const DamageData* damageData) const;

    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Transform> _viewAnchor;
    // The ranges start at zero, so a block with the push enabled still gets none of these random
    // forces until the fields are filled.
    float _dummyBreakForceRandomMin = 0.0f;
    float _dummyBreakForceRandomMax = 0.0f;
    engine::Vector3 _dummyBreakForceDirRandomMin;
    engine::Vector3 _dummyBreakForceDirRandomMax;
    float _dummyTorqueRandomMin = 0.0f;
    float _dummyTorqueRandomMax = 0.0f;
    engine::Vector3 _dummyTorqueDirRandomMin;
    engine::Vector3 _dummyTorqueDirRandomMax;
    float _flyToCameraForceRandomMin = 0.0f;
    float _flyToCameraForceRandomMax = 0.0f;
    float _flyToCameraTorqueRandomMin = 0.0f;
    float _flyToCameraTorqueRandomMax = 0.0f;
    bool _receiveDamageShockViewEnabled = false;
    bool _isBroken = false;
    bool _flyToCameraWhenBrokenEnabled = false;
    bool _breakForceEnabled = false;
};

} // namespace Game
