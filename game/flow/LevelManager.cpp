/*
 * Keeps the position in the level table and swaps the level object that stands under _levelRoot.
 * Initialize has to come first, because the level methods use _levelList without a null check.
 * NextLevel and PrevLevel only move _currentLevelIndex; a LoadLevel call then puts that level into
 * the scene. The total level index belongs to the caller and decides, with the current one,
 * whether the preview replaces level 0.
 */
#include "game/flow/LevelManager.h"

#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/flow/LevelBase.h"
#include "game/flow/LevelListScriptableObject.h"
#include "game/utilities/LoggerProxy.h"
#include "game/utilities/TransformUtilities.h"

PENMARROW_REGISTER_COMPONENT(Game::LevelManager);

namespace Game {

namespace {

using Utilities::LoggerProxy;

std::string Flag(bool value) { return value ? "True" : "False"; }

void DestroyChildrenNow(engine::Transform& root)
{
    // The children are collected first, because immediate destruction changes the child list and
    // indexing into it meanwhile could skip some.
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < root.ChildCount(); ++i) {
        children.push_back(root.GetChild(i)->GetGameObject());
    }
    for (engine::GameObject* child : children) {
        engine::DestroyImmediate(child);
    }
}

} // namespace

void LevelManager::Initialize(const std::string& tableName)
{
    _levelList = LevelListScriptableObject::Load(tableName);
    // Logs the requested name, even when Load has returned the default table.
    LoggerProxy::Log("[LevelManager.Initialize] table name: " + tableName +
                     ", level list: " + (_levelList ? tableName : "null"));
    if (!_levelList) {
        // Without any table the game goes on with an empty one, which loads no level.
        LoggerProxy::LogError("[LevelManager.Initialize] no level table");
        _levelList = std::make_shared<LevelListScriptableObject>();
    }
    _levelList->Initialize();
}

void LevelManager::LoadLevel(std::int32_t totalLevelIndex)
{
    if (engine::Transform* root = _levelRoot.Get()) {
        DestroyChildrenNow(*root);
    }
    // Cleared before the template is chosen, so a failed load also ends the initial state.
    _isInitialLoad = false;
    _currentLevelTemplate = ChooseLevelTemplate(totalLevelIndex);
    // The old level was destroyed above; without this reset the early return would leave a pointer
    // to it.
    _currentLevel = nullptr;
    if (!_currentLevelTemplate) {
        return;
    }
    engine::GameObject* instance = engine::Instantiate(*_currentLevelTemplate, _levelRoot.Get());
    _currentLevel = instance->GetComponent<LevelBase>();
    Utilities::TransformUtilities::AddLocalIdentity(instance->GetTransform(), _levelRoot.Get());
    LoggerProxy::Log("[LevelManger.LoadLevel] current level obj name: " + instance->Name());
}

std::shared_ptr<engine::Template> LevelManager::ChooseLevelTemplate(std::int32_t totalLevelIndex) const
{
    const std::string index = std::to_string(_currentLevelIndex);
    const std::string count = std::to_string(_levelList->Count());
    if (_levelList->PreviewLevelEnabled()) {
        const bool needsPreview = NeedsPreviewLevel(totalLevelIndex);
        LoggerProxy::Log("[LevelManger.LoadLevel] level index: " + index +
                         ", total level index: " + std::to_string(totalLevelIndex) +
                         ", needs preview level: " + Flag(needsPreview) + ", level count: " + count);
        return needsPreview ? _levelList->LoadPreviewLevelPrefab() : _levelList->LoadLevelPrefab(_currentLevelIndex);
    }
    LoggerProxy::Log("[LevelManger.LoadLevel] level index: " + index + ", level count: " + count);
    return _levelList->LoadLevelPrefab(_currentLevelIndex);
}

bool LevelManager::NeedsPreviewLevel(std::int32_t totalLevelIndex) const
{
    // With the preview enabled, totals 0 and 1 at level index 0 give the preview and then the
    // regular level 0.
    return totalLevelIndex == 0 && _levelList->PreviewLevelEnabled() && _currentLevelIndex == 0;
}

void LevelManager::NextLevel(std::int32_t totalLevelIndex)
{
    std::int32_t index = _currentLevelIndex;
    // The preview does not use up a table position: after it the index stays 0, so level 0 comes
    // next. Pass the total index of the level just played; an already raised total of 1 would move
    // on to index 1 and skip level 0.
    if (!NeedsPreviewLevel(totalLevelIndex)) {
        ++index;
    }
    _currentLevelIndex = _levelList->NormalizeLevelIndex(index);
    LoggerProxy::Log("[LevelManger.NextLevel] level index: " + std::to_string(_currentLevelIndex) +
                     ", level count: " + std::to_string(_levelList->Count()));
}

void LevelManager::PrevLevel()
{
    // From index 0 this passes −1 and relies on NormalizeLevelIndex to bring it into range.
    _currentLevelIndex = _levelList->NormalizeLevelIndex(_currentLevelIndex - 1);
    LoggerProxy::Log("[LevelManger.PrevLevel] level index: " + std::to_string(_currentLevelIndex) +
                     ", level count: " + std::to_string(_levelList->Count()));
}

bool LevelManager::IsLastLevelIndex() const
{
    // With five levels this holds at index 4; an empty table gives false at index 0.
    return _levelList->Count() == _currentLevelIndex + 1;
}

std::int32_t LevelManager::GetInitialLevelIndex(std::int32_t index) const
{
    // Only computes the index; _currentLevelIndex stays unchanged.
    return _levelList->NormalizeLevelIndex(index);
}

void LevelManager::Fields(engine::FieldVisitor& v)
{
    v.Field("_levelRoot", _levelRoot);
    v.Field("_levelList", _levelList);
    v.Field("_enabledDebugLevel", _enabledDebugLevel);
    v.Field("_debugInitialLevelIndex", _debugInitialLevelIndex);
    v.Field("_currentLevel", _currentLevel);
    v.Field("_currentLevelIndex", _currentLevelIndex);
    v.Field("_isInitialLoad", _isInitialLoad);
}

} // namespace Game
