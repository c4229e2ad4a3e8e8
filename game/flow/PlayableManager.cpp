/*
 * Keeps the playable mode's state and answers whether the next level should be a sneak peek. Awake
 * settles the mode flag and deactivates the object; Initialize then supplies the level manager,
 * clears the overlay and input blocker, and reactivates the object if the mode is on. After that,
 * the finished-level count and the overlay flag drive NeedsSneakPeekLevel.
 */
#include "game/flow/PlayableManager.h"

#include "engine/app/Application.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/behaviours/PlayableUtilities/InstallAppCanvasRect.h"
#include "game/flow/LevelManager.h"

PENMARROW_REGISTER_COMPONENT(Game::PlayableManager);

namespace Game {

void PlayableManager::Awake()
{
    // One main scene serves both editions.
    if (engine::Application::IsPlayable()) {
        // The flag is only raised here, so a true already held by the field also turns the mode on
        // outside the playable edition.
        _playableBehaviourEnabled = true;
    }
    GetGameObject()->SetActive(false);
}

void PlayableManager::Initialize(LevelManager* levelManager)
{
    _levelManager = levelManager;
    if (auto* overlay = _installAppCanvasRect.Get()) {
        overlay->Hide();
    }
    if (auto* blocker = _blockInputCanvasRect.Get()) {
        blocker->SetActive(false);
    }
    if (_playableBehaviourEnabled) {
        GetGameObject()->SetActive(true);
    }
}

bool PlayableManager::NeedsSneakPeekLevel() const
{
    // Both switches gate every condition below, including an overlay already shown.
    if (!_playableBehaviourEnabled || !_sneakPeekNextLevelEnabled) {
        return false;
    }
    const LevelManager* levelManager = _levelManager.Get();
    // With the default threshold of 3, counts 0 to 2 do not qualify and the third finished level
    // does. The last level qualifies at any count; without a level manager that test is false.
    return _installAppCanvasShown || _finishedLevelCount >= _needsSneakPeakFinishedLevelCount ||
           (levelManager != nullptr && levelManager->IsLastLevelIndex());
}

void PlayableManager::ShowInstallAppCanvas()
{
    if (auto* blocker = _blockInputCanvasRect.Get()) {
        blocker->SetActive(true);
    }
    if (auto* overlay = _installAppCanvasRect.Get()) {
        overlay->Show();
    }
    // Set even when either reference is empty, so the sneak-peek answer does not depend on the
    // overlay object existing.
    _installAppCanvasShown = true;
}

void PlayableManager::Fields(engine::FieldVisitor& v)
{
    v.Field("_installAppCanvasRect", _installAppCanvasRect);
    v.Field("_blockInputCanvasRect", _blockInputCanvasRect);
    v.Field("_playableBehaviourEnabled", _playableBehaviourEnabled);
    v.Field("_playableLevelTableName", _playableLevelTableName);
    v.Field("_sneakPeekNextLevelEnabled", _sneakPeekNextLevelEnabled);
    v.Field("_needsSneakPeakFinishedLevelCount", _needsSneakPeakFinishedLevelCount);
    v.Field("_levelManager", _levelManager);
    v.Field("_isEndedLevel", _isEndedLevel);
    v.Field("_finishedLevelCount", _finishedLevelCount);
}

} // namespace Game
