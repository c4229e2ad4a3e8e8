#pragma once

#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/fighters/GimmickBase.h"
#include "game/utilities/Timer.h"

namespace Game {

// A box that opens its lid, with a particle, the first time its hit points run out; the
// level pays for it when it breaks.
class GimmickTreasureBox : public GimmickBase {
public:
    void Initialize(const std::shared_ptr<ReinforcementDataScriptableObject>& reinforcement) override;
    void ManualUpdate() override;
    void OnHitPointZero() override;
    void OnHitPointZero(const DamageData& damageData) override;

    void StartOpenAnimationInternal();
    void OnTreasureBoxOpened() const;
    engine::Vector3 CalculateParticleSpawnPosition() const;

    bool IsOpened() const { return _isOpened; }
    engine::Transform* LastAttackerTransform() const { return _lastAttackerTransform.Get(); }

    void Fields(engine::FieldVisitor& v) override;

private:
    void PlayOpenParticle() const;

    engine::Ref<engine::Transform> _lidTransform;
    engine::Ref<engine::Transform> _bodyTransform;
    engine::Vector3 _lidOpenRotation{-90.0f, 0.0f, 0.0f};
    float _lidOpenDuration = 1.0f;
    engine::AnimationCurve _lidOpenAnimationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    bool _openParticleEnabled = true;
    engine::Ref<Utilities::ParticleController> _openParticleControllerPrefab;
    float _openParticleScale = 1.0f;
    engine::Ref<engine::Transform> _particleSpawnTarget;
    // Authored data that nothing reads: the money comes from the economy table.
    int _coinSpawnAmount = 20;

    bool _isOpened = false;
    engine::Vector3 _lidInitialRotation;
    std::unique_ptr<Utilities::Timer> _lidOpenTimer;
    engine::Ref<engine::Transform> _lastAttackerTransform;
};

} // namespace Game
