#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Template;
class Transform;
} // namespace engine

namespace Game {

class LevelBase;
class LevelListScriptableObject;

// Holds the level table, the current level index and the one level instance under the
// level root.
class LevelManager : public engine::Behaviour {
public:
    // With neither that table nor the default one, an empty table (an error is logged).
    void Initialize(const std::string& tableName);
    void SetLevelIndex(std::int32_t index) { _currentLevelIndex = index; }
    // Replaces whatever is under the level root by the current level (or, first under
    // accumulation, the preview level), all within the call.
    void LoadLevel(std::int32_t totalLevelIndex);
    bool NeedsPreviewLevel(std::int32_t totalLevelIndex) const;
    // One on, wrapping; none while the preview level is pending.
    void NextLevel(std::int32_t totalLevelIndex);
    void PrevLevel();
    bool IsLastLevelIndex() const;
    std::int32_t GetInitialLevelIndex(std::int32_t index) const;

    LevelBase* CurrentLevel() const { return _currentLevel.Get(); }
    std::int32_t CurrentLevelIndex() const { return _currentLevelIndex; }
    const std::shared_ptr<LevelListScriptableObject>& LevelList() const { return _levelList; }
    bool IsDebugLevelEnabled() const { return _enabledDebugLevel; }

    void Fields(engine::FieldVisitor& v) override;

private:
    std::shared_ptr<engine::Template> ChooseLevelTemplate(std::int32_t totalLevelIndex) const;

    engine::Ref<engine::Transform> _levelRoot;
    std::shared_ptr<LevelListScriptableObject> _levelList;
    bool _enabledDebugLevel = false;
    std::int32_t _debugInitialLevelIndex = 0;
    engine::Ref<LevelBase> _currentLevel;
    std::int32_t _currentLevelIndex = 0;
    bool _isInitialLoad = true;
    // The instance's template, kept until the next load: the assets its fields name live
    // as long as it does.
    std::shared_ptr<engine::Template> _currentLevelTemplate;
};

} // namespace Game
