#pragma once

#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class Camera;
}

namespace Game {

class CharacterBase;

// How an enemy draws one attack: a line of normalized screen positions (pixels over the screen
// size, origin bottom-left) that is fed to the participant as a finger would draw it.
class AIAttackBehaviourBase : public engine::DataAsset {
public:
    // The target may be none.
    virtual std::vector<engine::Vector2> GetMovePositions(const engine::Camera& camera, const CharacterBase& self,
                                                          const CharacterBase* target) const;

    // The caller makes sure the screen has a size.
    static engine::Vector2 GetInputPositionFromWp(const engine::Camera& camera, const engine::Vector3& worldPoint);
    static engine::Vector2 GetInputPositionFromWp(const engine::Camera& camera, const engine::Vector3& worldPoint,
                                                  const engine::Vector2& offset);
    static engine::Vector3 GetWpFromInputPosition(const engine::Camera& camera, const engine::Vector2& inputPosition);

protected:
    // A point between the target's spine and head, at a random rate in [min, max] clamped to 0..1.
    static engine::Vector3 AimPoint(const CharacterBase& target, float rateMin, float rateMax);
    // Uniform in [-roughness, +roughness], x drawn first.
    static engine::Vector2 Noise(const engine::Vector2& roughness);
};

} // namespace Game
