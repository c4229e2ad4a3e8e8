#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class RenderTexture;
}

namespace Vornik::HyperCasual {
class SystemService;
}

namespace Game {

class SaveDataModel;
class UIManager;
class UIUnlockResourceWindow;

// The controller of a post-level offer paid for by a rewarded advertisement: a confirm click
// waits for an advertisement, shows it and pays; a close click declines. Input is locked while
// the confirm routine runs, and a paid offer stays received until the next ShowWindow.
class UnlockItemByRewardWindowControllerBase : public engine::Behaviour {
public:
    // How long the confirm routine waits for an advertisement to be ready, in unscaled seconds.
    static constexpr float RewardedReadyTimeout = 10.0f;

    virtual void Initialize(UIManager* uiManager);
    // Close before confirm: a close and a confirm in one frame only decline.
    virtual void ManualUpdate();
    // Throws engine::ProgrammingError without a window.
    virtual void ShowWindow(engine::RenderTexture* bgTexture);
    virtual void HideWindow();
    virtual engine::Routine CoHandleConfirmButtonClick();
    virtual engine::Routine OnRewardStarted(Vornik::HyperCasual::SystemService& systemService,
                                            SaveDataModel& userSaveData);
    virtual engine::Routine OnRewardReceived(Vornik::HyperCasual::SystemService& systemService,
                                             SaveDataModel& userSaveData);
    virtual engine::Routine OnRewardNotReceived(Vornik::HyperCasual::SystemService& systemService,
                                                SaveDataModel& userSaveData);

    bool NeedsCloseWindow() const { return _needsCloseWindow; }
    bool IsRewardReceived() const { return _isRewardReceived; }
    bool IsInputLocked() const { return _isInputLocked; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void RequireWindowAndClearFlags();

    float _completeAnimationDelayWhenAllReached = 0.8f;
    engine::Ref<UIUnlockResourceWindow> _uiRewardableWindow;
    engine::Ref<UIManager> _uiManager;
    bool _isInputLocked = false;
    bool _needsCloseWindow = false;
    bool _isRewardReceived = false;

private:
    // Checks at once, then once a frame; ready stays false when none came in time.
    engine::Routine CoWaitRewardedReady(Vornik::HyperCasual::SystemService& systemService, bool& ready);
};

} // namespace Game
