#pragma once

#include "game/fighters/ParticipantController.h"

namespace Game {

class DrawLineSoundPlayer;
class InputController;

// The player's participant: the finger draws a stroke while time stands still, and the fighter
// follows it once the finger is lifted.
class PlayerController : public ParticipantController {
public:
    using ParticipantController::Initialize;
    using ParticipantController::ManualUpdate;

    // The skin falls back to "Yellow"; the spine's minimum height is movableMinHeight, the
    // weapon line's 0.6.
    void Initialize(CharacterSideType sideType, const ParticipantControllerArgs& args,
                    std::shared_ptr<CharacterArgs> characterArgs, std::shared_ptr<CharacterSkinScriptableObject> skins,
                    std::shared_ptr<DestructibleVoxelRagdollArgs> voxelRagdollArgs,
                    std::shared_ptr<WeaponDataScriptableObject> weapons,
                    std::shared_ptr<ReinforcementDataScriptableObject> reinforcement, int initialLife,
                    int initialPower, const std::string& initialSkinId, const std::string& initialWeaponId,
                    float movableMinHeight);
    // allowControl is the level's gate (the finger is not over the UI).
    void ManualUpdate(const InputController& input, bool allowControl, const CharacterList& characters);
    void ManualLateUpdate(const InputController& input);
    void ManualFixedUpdate(const CharacterList& characters) override;
    void OnReceivedDamageHandler(const DamageData& damageData, bool needsAbortAttacking,
                                 bool isReceivingDamageWhenReceiveDamage) override;

    bool IsDrawingLine() const { return _isInputting; }

private:
    void OnDrawing();

    bool _isUp = false;
    bool _isInputting = false;
    engine::Ref<DrawLineSoundPlayer> _drawLineSoundPlayerInstance;
};

} // namespace Game
