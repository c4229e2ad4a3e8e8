#pragma once

#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "game/fighters/GimmickBase.h"
#include "game/utilities/Timer.h"

namespace engine {
class Collider;
class Material;
class MeshRenderer;
class SphereCollider;
} // namespace engine

namespace Game {

class GimmickHookBase;

// A gimmick that explodes a fixed number of physics steps after its hit points run out:
// blast damage to living fighters' voxel parts, an impulse on ragdoll joints, its explosion
// hooks and effect, and a fading-in view of the blast area while it counts down.
class GimmickExploder : public GimmickBase {
public:
    void Initialize(const std::shared_ptr<ReinforcementDataScriptableObject>& reinforcement) override;
    void ManualUpdate() override;
    void ManualFixedUpdate() override;
    void OnHitPointZero() override;
    using GimmickBase::OnHitPointZero;

    void Explode();
    void StartExplosionTimer();
    void StopExplosionTimer() { _explosionTimer.reset(); }
    void StopExplosionVisibleAreaFaderTimer() { _explosionVisibleAreaFaderTimer.reset(); }
    void SetExplosionVisibleAreaAlphaRate(float rate) const;

    bool IsExploded() const { return _isExploded; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

    std::vector<engine::Ref<engine::MeshRenderer>> _viewMeshRenderers;
    std::unique_ptr<Utilities::Timer> _explosionTimer;

private:
    void HideBody() const;
    void PlayExplosionParticle() const;
    void Blast() const;

    engine::Ref<Utilities::ParticleController> _explosionParticleControllerPrefab;
    std::vector<engine::Ref<engine::Collider>> _physicsColliders;
    engine::Ref<engine::SphereCollider> _explosionCollider;
    float _explosionWaitInterval = 3.0f;
    float _explosionForce = 10.0f;
    double _explosionDamage = 10.0;
    engine::Ref<engine::MeshRenderer> _explosionVisibleAreaMeshRenderer;
    bool _explosionVisibleAreaEnabled = false;
    float _explosionVisibleAreaFaderDuration = 0.5f;
    engine::AnimationCurve _explosionVisibleAreaFaderAnimationCurve;
    std::vector<engine::Ref<GimmickHookBase>> _explosionGimmickHooks;

    std::shared_ptr<engine::Material> _cachedExplosionVisibleAreaMeshRendererMaterial;
    std::unique_ptr<Utilities::Timer> _explosionVisibleAreaFaderTimer;
    bool _isExploded = false;
};

} // namespace Game
