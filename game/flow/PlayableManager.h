#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace PlayableUtilities {
class InstallAppCanvasRect;
}

namespace Game {

class LevelManager;

// The playable edition's mode: counts finished levels and ends the demo with the install
// overlay over the next level. The --playable edition switches the mode on at creation.
class PlayableManager : public engine::Behaviour {
public:
    void Initialize(LevelManager* levelManager);

    bool PlayableBehaviourEnabled() const { return _playableBehaviourEnabled; }
    const std::string& PlayableLevelTableName() const { return _playableLevelTableName; }
    // Stays true once the install overlay has been shown.
    bool NeedsSneakPeekLevel() const;

    void StartLevel() {}
    void FinishedLevel() { ++_finishedLevelCount; }
    void ShowInstallAppCanvas();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    engine::Ref<PlayableUtilities::InstallAppCanvasRect> _installAppCanvasRect;
    engine::Ref<engine::GameObject> _blockInputCanvasRect;
    bool _playableBehaviourEnabled = false;
    std::string _playableLevelTableName;
    bool _sneakPeekNextLevelEnabled = false;
    std::int32_t _needsSneakPeakFinishedLevelCount = 3;
    engine::Ref<LevelManager> _levelManager;
    bool _isEndedLevel = false;
    std::int32_t _finishedLevelCount = 0;
    bool _installAppCanvasShown = false;
};

} // namespace Game
