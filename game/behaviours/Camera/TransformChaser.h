#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/utilities/TargetValueChaserV3.h"

namespace Utilities {

// Chases a target transform through a value chaser in physics steps, at an offset; a locked
// axis is held at the offset's own value.
class TransformChaser : public engine::Behaviour {
public:
    void StartChase(engine::Transform* target, const engine::Vector3& offset);
    void StopChase();
    // Keeps the target.
    void PauseChase() { IsEnabledChase = false; }
    // Jumps onto the target (plus the offset), locks ignored; needs a target.
    void Sync();
    // Compares the lengths of the two positions, not their distance: also true whenever this
    // object is nearer the origin than the target.
    bool IsSufficientNearest() const;

    bool IsEnabledChase = true;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Transform> _currentTargetTransform;
    float _chasePositionMultiplier = 0.0f;
    bool _lockPositionX = false;
    bool _lockPositionY = false;
    bool _lockPositionZ = false;
    float _positionEps = 0.001f;
    TargetValueChaserV3 _positionChaser;
    engine::Vector3 _positionOffset;
};

} // namespace Utilities
