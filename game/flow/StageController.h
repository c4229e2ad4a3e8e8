#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace Game {

// The stage of a level template: the settings the stage hands to the level, and the parent
// of the stage's own gimmicks and effects.
class StageController : public engine::Behaviour {
public:
    bool NeedsFreeMove() const { return _needsFreeMove; }
    float MovableLineMinHeight() const { return _movableLineMinHeight; }
    float MovableSpineMinHeight() const { return _movableSpineMinHeight; }
    const engine::Vector3& ResolveOverlapClampAreaMin() const { return _resolveOverlapClampAreaMin; }
    const engine::Vector3& ResolveOverlapClampAreaMax() const { return _resolveOverlapClampAreaMax; }
    const std::string& EnvironmentSceneName() const { return _environmentSceneName; }

    void Fields(engine::FieldVisitor& v) override;

private:
    bool _needsFreeMove = false;
    float _movableLineMinHeight = 0.4f;
    float _movableSpineMinHeight = 0.4f;
    engine::Vector3 _resolveOverlapClampAreaMin{-10000.0f, -10000.0f, -10000.0f};
    engine::Vector3 _resolveOverlapClampAreaMax{10000.0f, 10000.0f, 10000.0f};
    std::string _environmentSceneName;
};

} // namespace Game
