#pragma once

#include <memory>

#include "game/progression/BattleUIBehaviour.h"
#include "game/progression/ResultUIBehaviour.h"

namespace engine {
class Template;
}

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
    // The templates, each with its class at the root; the level table loads them by name.
    std::shared_ptr<engine::Template> ToolContainerPrefab;
    std::shared_ptr<engine::Template> CharacterSkinSelectWindowPrefab;
    std::shared_ptr<engine::Template> WeaponSelectWindowPrefab;
    std::shared_ptr<engine::Template> UnlockCharacterSkinWindowPrefab;
    std::shared_ptr<engine::Template> UnlockIncreaseMoneyWindowPrefab;
    std::shared_ptr<engine::Template> ReinforcementSelectWindowPrefab;
    std::shared_ptr<Game::UIBehaviourScriptableObject> UIBehaviourScriptableObject;
};

} // namespace Game
