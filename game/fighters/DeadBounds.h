#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/behaviours/TriggerBounds.h"

namespace engine {
class Transform;
}

namespace Utilities {
class ParticleController;
}

namespace Game {

class CharacterBase;
class SoundPlayer;

// The fall-out volume of a stage: a fighter whose body enters it dies by falling, with a
// splash and a sound, and a gimmick that falls in breaks.
class DeadBounds : public TriggerBounds {
public:
    void OnTriggerEnterHandler(engine::Collider* other, engine::Collider* own) override;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    // The fighter whose attached part entered, or, for a fighter without part colliders, whose
    // joint did; null for anything else.
    static CharacterBase* FallenCharacter(const engine::Collider& other);
    void KillByFalling(CharacterBase& fighter) const;
    void PlaySplash(const CharacterBase& fighter) const;

    engine::Ref<engine::Transform> _spawnParticleHeightAnchor;
    engine::Ref<Utilities::ParticleController> _onEnterParticleControllerPrefab;
    engine::Vector3 _particleScale{1.0f, 1.0f, 1.0f};
    float _particleScaleCoefficientCharacterScaleMultiplier = 1.0f;
    bool _autoHideMeshRenderer = true;
    engine::Ref<SoundPlayer> _soundPlayerPrefab;

    engine::Ref<SoundPlayer> _soundPlayerInstance;
};

} // namespace Game
