#pragma once

#include <memory>

#include "game/progression/BattleUIBehaviour.h"
#include "game/progression/ResultUIBehaviour.h"

namespace Game {

class UIBehaviourScriptableObject;

// What the UI manager is set up with, taken by Main from the level table.
struct UIManagerArgs {
    // The playable edition hides the sound and vibration toggles.
    bool PlayableBehaviourEnabled = false;
    Game::BattleUIBehaviour BattleUIBehaviour;
    Game::ResultUIBehaviour ResultUIBehaviour;
    bool SeFunctionEnabled = false;
    bool VibrationFunctionEnabled = false;
    bool SeInitialMuted = true;
    bool VibrationInitialEnabled = false;
    bool MoneyFunctionEnabled = false;
    bool ReinforcementFunctionEnabled = false;
    std::shared_ptr<Game::UIBehaviourScriptableObject> UIBehaviourScriptableObject;
};

} // namespace Game
