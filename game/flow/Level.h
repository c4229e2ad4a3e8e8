#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "game/flow/LevelBase.h"

namespace Game {

class CameraController;

// The run-time level. Main drives it through these operations; they are virtual so that a
// level can be stood in for.
class Level : public LevelBase {
public:
    using LevelBase::ManualFixedUpdate;

    // One physics step of the level; needsPausedPhysics is on while a post-level window is open.
    virtual void ManualFixedUpdate(GameStateMachine& gameStateMachine, InputController& inputController,
                                   bool needsPausedPhysics);
    void ManualLateUpdate(GameStateMachine& /*gameStateMachine*/, InputController& /*inputController*/) override {}
    void StartLevel() override { _isStartedLevel = true; }

    bool IsCleared() const override { return _isCleared; }
    bool IsFailed() const override { return _isFailed; }
    bool IsNeededRestart() const override { return false; }
    virtual bool OpaqueTextureEnabled() const { return _opaqueTextureEnabled; }
    virtual float ShadowDistance() const { return _shadowDistance; }
    // The environment scene the stage needs; none without a stage.
    virtual std::string EnvironmentSceneName() const { return {}; }
    virtual bool IsPerfect() const { return false; }
    virtual bool HasTreasureBox() const { return false; }
    virtual bool IsPlayerOpenedTreasureBox() const { return false; }
    virtual bool IsConfirmResult() const { return false; }
    virtual engine::Routine SpawnCoinWhenPerfect() { co_return; }
    // The fight camera; none before the level has made it.
    virtual Game::CameraController* CameraController() const { return nullptr; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    bool _opaqueTextureEnabled = false;
    float _shadowDistance = 64.0f;
    bool _isStartedLevel = false;
    bool _isCleared = false;
    bool _isFailed = false;
};

} // namespace Game
