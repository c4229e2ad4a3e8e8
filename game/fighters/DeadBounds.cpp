/*
 * Kills fighters and breaks gimmicks that enter a trigger volume. FallenCharacter decides whether
 * the touching collider counts as a fighter's body; if so, KillByFalling kills the fighter and
 * adds splash and sound, and if not, the collider is tried as a gimmick. Awake has to run before
 * the first contact for the sound to be heard, because it creates the player instance that
 * KillByFalling uses.
 */
#include "game/fighters/DeadBounds.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/behaviours/ParticleController.h"
#include "game/behaviours/Sound/SoundPlayer.h"
#include "game/fighters/CharacterBase.h"
#include "game/fighters/CharacterUtilities.h"
#include "game/fighters/GimmickBase.h"
#include "game/flow/StageController.h"
#include "game/utilities/GameObjectUtilities.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "game/voxel/DestructibleVoxelParts.h"

namespace Game {

void DeadBounds::Awake()
{
    TriggerBounds::Awake();
    SetBoundsTriggerType(TriggerType::Dead);
    if (engine::MeshRenderer* mesh = GetComponent<engine::MeshRenderer>(); mesh != nullptr && _autoHideMeshRenderer) {
        mesh->SetEnabled(false);
    }
    // The prefab is optional: without it the instance stays empty and KillByFalling skips the
    // sound.
    if (_soundPlayerPrefab.IsAlive()) {
        _soundPlayerInstance = engine::Instantiate(*_soundPlayerPrefab, GetTransform());
        _soundPlayerInstance->Initialize();
    }
}

void DeadBounds::OnTriggerEnterHandler(engine::Collider* other, engine::Collider* own)
{
    TriggerBounds::OnTriggerEnterHandler(other, own);
    if (other == nullptr) {
        return;
    }
    if (CharacterBase* fighter = FallenCharacter(*other)) {
        KillByFalling(*fighter);
    } else if (GimmickBase* gimmick = nullptr; GimmickBase::TryGetComponent(other->GetGameObject(), gimmick)) {
        gimmick->Break();
    }
}

CharacterBase* DeadBounds::FallenCharacter(const engine::Collider& other)
{
    CharacterBase* fighter = nullptr;
    DestructibleVoxelParts* parts = nullptr;
    if (DestructibleVoxelParts::TryGetComponentWithLayer(other.GetGameObject(), parts)) {
        // Debris does not count: a destructed part falling in must not kill the fighter it came
        // from, who may still be standing elsewhere.
        if (parts->IsDestructed()) {
            return nullptr;
        }
        Utilities::GameObjectUtilities::TryGetComponentInParent(parts->GetGameObject(), fighter, true);
        return fighter;
    }
    // Body-mode fighters have no part colliders: their joints stand in for them.
    ActiveRagdoll::ActiveRagdollJoint* joint = nullptr;
    // Several joints of one body can enter in turn, so the IsDead test keeps the later ones from
    // killing the fighter and splashing again. In other hit modes the joints are ignored and the
    // parts above decide.
    if (ActiveRagdoll::ActiveRagdollJoint::TryGetComponent(other.GetGameObject(), joint) &&
        CharacterUtilities::TryGetCharacterBaseByActiveRagdollJoint(joint, fighter) &&
        fighter->CharacterHitMode() == CharacterHitMode::Body && !fighter->IsDead()) {
        return fighter;
    }
    return nullptr;
}

void DeadBounds::KillByFalling(CharacterBase& fighter) const
{
    fighter.Kill(DeadCauserType::FallingToDeath);
    PlaySplash(fighter);
    if (_soundPlayerInstance.IsAlive()) {
        _soundPlayerInstance->Execute();
    }
}

void DeadBounds::PlaySplash(const CharacterBase& fighter) const
{
    StageController* stage = nullptr;
    // The splash needs both a prefab and a stage above this object to hang from; lacking either,
    // the fighter still dies, just without it.
    if (!_onEnterParticleControllerPrefab.IsAlive() ||
        !Utilities::GameObjectUtilities::TryGetComponentInParent(GetGameObject(), stage, true)) {
        return;
    }
    Utilities::ParticleController* splash = engine::Instantiate(*_onEnterParticleControllerPrefab);
    engine::Transform* transform = splash->GetTransform();
    // The parent is set first so that the local scale below is relative to the stage.
    transform->SetParent(stage->GetTransform(), true);
    // Growth is added to each axis, not multiplied: with the default scale and multiplier of 1, a
    // fighter at relative scale 1.5 gets 1 + 1.5 = 2.5.
    const float grow = fighter.RelativeScaleWithDefault() * _particleScaleCoefficientCharacterScaleMultiplier;
    transform->SetLocalScale(_particleScale + engine::Vector3(grow, grow, grow));
    const engine::Vector3 spine = fighter.SpinePosition();
    // Only x and z follow the spine. The height comes from the anchor, or from this object when
    // none is set, so splashes share one level however deep the body has sunk.
    const engine::Transform* anchor = _spawnParticleHeightAnchor.Get();
    const float height = anchor != nullptr ? anchor->Position().y : GetTransform()->Position().y;
    transform->SetPosition(engine::Vector3(spine.x, height, spine.z));
    splash->Play();
}

void DeadBounds::Fields(engine::FieldVisitor& v)
{
    TriggerBounds::Fields(v);
    v.Field("_spawnParticleHeightAnchor", _spawnParticleHeightAnchor);
    v.Field("_onEnterParticleControllerPrefab", _onEnterParticleControllerPrefab);
    v.Field("_particleScale", _particleScale);
    v.Field("_particleScaleCoefficientCharacterScaleMultiplier", _particleScaleCoefficientCharacterScaleMultiplier);
    v.Field("_autoHideMeshRenderer", _autoHideMeshRenderer);
    v.Field("_soundPlayerPrefab", _soundPlayerPrefab);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::DeadBounds);
