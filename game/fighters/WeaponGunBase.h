#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/fighters/WeaponBase.h"
#include "game/utilities/Timer.h"

namespace Game {

class Bullet;

// A weapon that fires on its own rhythm: a random wait, a warning particle shortly before
// its end, then one shot or a volley. It only asks to shoot for one frame; the weapon
// manager aims the shot at the nearest opponent in the same frame step and applies the
// recoil. It steps its bullets and reports their hits like a melee contact.
class WeaponGunBase : public WeaponBase {
public:
    // A bullet that touches nothing valid is destroyed this long after its shot.
    static constexpr float kBulletLifetime = 10.0f;

    WeaponGunBase();
    ~WeaponGunBase() override;

    void Initialize(const WeaponArgs& args) override;
    void ManualFixedUpdate() override;
    void ManualUpdate(const engine::Vector3& viewOffset) override;
    void AbortAttack() override;
    void OnDeadCharacter() override;
    // Fires one bullet at the target; the recoil to add to the owner.
    virtual engine::Vector3 Shoot(CharacterBase* owner, engine::Transform* target);

    // True for the one frame a shot is due.
    virtual bool NeedsShoot() const { return _needsShootDirtyFlag; }
    bool TryBuildAttackingData(const Bullet& bullet, AttackingData*& attackingData);
    void OnHitBullet(Bullet* bullet, engine::Collider* other, engine::Collider* own);

    void StartShootIntervalTimer();
    void StopShootIntervalTimer();
    void StartRapidShootIntervalTimer();
    void StopRapidShootIntervalTimer() { _rapidShootIntervalTimer.reset(); }
    void UpdateBeginShootIntervalTimer();
    void UpdateRapidShootIntervalTimer();
    void NeedsDestroyBulletAt(std::size_t index) const;
    void DestroyBulletAt(std::size_t index);

    const std::vector<engine::Ref<Bullet>>& Bullets() const { return _bullets; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    void EmitShootNoticeParticle();
    void EmitMuzzleFlash(const engine::Vector3& position) const;
    // The bullet made from the template at position, or null (and the copy destroyed) when the
    // template is no bullet.
    Bullet* CreateBullet(const engine::Vector3& position, const engine::Quaternion& rotation) const;
    void RequestShot();

    engine::Ref<engine::Component> _bulletPrefab;
    float _shootIntervalRandomMin = 1.0f;
    float _shootIntervalRandomMax = 1.0f;
    int _numberOfShotsAtTheSameTime = 1;
    float _rapidShootInterval = 0.2f;
    float _randomShootAngleMin = 0.0f;
    float _randomShootAngleMax = 0.0f;
    engine::Ref<engine::Transform> _injectionPort;
    float _shootPower = 10.0f;
    float _recoilPower = 10.0f;
    engine::Ref<Utilities::ParticleController> _muzzleFlashParticleControllerPrefab;
    // Authored data with no lasting effect: the flash plays at the muzzle.
    float _muzzleFlashParticleControllerOffsetToCameraRate = 0.1f;
    engine::Ref<engine::Transform> _shootNoticeParticleControllerParent;
    engine::Ref<Utilities::ParticleController> _shootNoticeParticleControllerPrefab;
    float _emitShootNoticeParticleBeforeShoot = 0.7f;

    std::vector<engine::Ref<Bullet>> _bullets;
    std::unique_ptr<Utilities::Timer> _beginShootIntervalTimer;
    std::unique_ptr<Utilities::Timer> _rapidShootIntervalTimer;
    bool _needsShootDirtyFlag = false;
    bool _isEmittedShootNoticeParticle = false;
    bool _shootNoticeParticleEnabled = false;
    bool _shootJointEnabled = false;
    engine::Ref<engine::GameObject> _shootNoticeParticleControllerObj;
    int _needsRapidShotsCount = 0;
};

} // namespace Game
