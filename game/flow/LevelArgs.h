/*
 * Bundles what a level needs at its start into public fields with no logic of its own. Scene
 * objects travel as engine::Ref, data assets and shared records as shared pointers, and small
 * settings by value. A copy of the bundle therefore still points to the same records, while its
 * settings lists are separate. Flags start as false and numbers as zero, so a field that is not
 * filled in reads as off or as the lowest level.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/fighters/AttackSettingsData.h"
#include "game/fighters/ParticipantControllerSpawnerArgs.h"
#include "game/flow/DurabilitySettingsData.h"
#include "game/flow/HitStopTimeData.h"

namespace engine {
class Template;
}

namespace Game {

class AIControllerBehaviourScriptableObject;
class CameraController;
class CharacterArgs;
class CharacterSkinScriptableObject;
class CharacterSkinSelectManager;
class CoinSpawner;
class DestructibleVoxelRagdollArgs;
class LevelListScriptableObject;
class ParticipantControllerArgs;
class PlayableManager;
class ReinforcementDataScriptableObject;
class ReinforcementSelectManager;
class SoundController;
class UIManager;
class UnlockResourceScriptableObject;
class WeaponDataScriptableObject;
class WeaponSelectManager;

// What one level is started with, built anew by Main for every load. The level writes its
// camera and stage into the three shared records, which its participants then read.
class LevelArgs {
public:
    std::int32_t CurrentLevelIndex = 0;
    engine::Ref<Game::PlayableManager> PlayableManager;
    std::shared_ptr<LevelListScriptableObject> LevelList;
    engine::Ref<Game::SoundController> SoundController;
    engine::Ref<UIManager> UiManager;
    // Belongs with the next two fields, which carry the camera in two forms: a reference to a
    // controller object and a template to make one from.
    bool CameraControllerEntityInjectionEnabled = false;
    engine::Ref<Game::CameraController> CameraControllerEntity;
    std::shared_ptr<engine::Template> CameraControllerPrefab;
    Game::HitStopTimeData HitStopTimeData;
    Game::ParticipantControllerSpawnerArgs ParticipantControllerSpawnerArgs;
    // Points to a non-const record: a change made through it reaches every holder, including
    // holders of other copies of this bundle.
    std::shared_ptr<Game::ParticipantControllerArgs> ParticipantControllerArgs;
    std::shared_ptr<AIControllerBehaviourScriptableObject> EnemyAIControllerBehaviourScriptableObject;
    std::shared_ptr<Game::DestructibleVoxelRagdollArgs> DestructibleVoxelRagdollArgs;
    std::shared_ptr<Game::CharacterArgs> CharacterArgs;
    std::shared_ptr<Game::CharacterSkinScriptableObject> CharacterSkinScriptableObject;
    std::shared_ptr<Game::UnlockResourceScriptableObject> UnlockResourceScriptableObject;
    // Held by value, so editing this list leaves the table it was copied from untouched.
    std::vector<AttackSettingsData> AttackSettingsDataList;
    std::vector<DurabilitySettingsData> DurabilitySettingsDataList;
    engine::Ref<Game::WeaponSelectManager> WeaponSelectManager;
    engine::Ref<Game::CharacterSkinSelectManager> CharacterSkinSelectManager;
    engine::Ref<Game::ReinforcementSelectManager> ReinforcementSelectManager;
    std::shared_ptr<Game::ReinforcementDataScriptableObject> ReinforcementDataScriptableObject;
    std::shared_ptr<Game::WeaponDataScriptableObject> WeaponDataScriptableObject;
    std::shared_ptr<CoinSpawner> CoinSpawnerPrefab;
    std::shared_ptr<CoinSpawner> CoinSpawnerForPerfectPrefab;
    bool ExplanationBeforeBattleEnabled = false;
    bool ExplanationPromptEnabled = false;
    bool ExplanationHandEnabled = false;
    bool ExplanationLineEnabled = false;
    std::int32_t LevelIndexViewVersion = 0;
    // Kept apart from CurrentLevelIndex because the two can differ. The table's TryGetUnlockWeapon
    // also takes both and picks one by a switch.
    std::int32_t TotalLevelIndex = 0;
    std::string InitialPlayerSkinId;
    std::string InitialPlayerMainWeaponId;
    std::int32_t PlayerLifeLevel = 0;
    std::int32_t PlayerPowerLevel = 0;
};

} // namespace Game
