#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/progression/UnlockItemByRewardWindowControllerBase.h"

namespace Game {

class UIGetCoinAnimationController;
class UnlockResourceScriptableObject;

// The money offer after a reward level: the economy table's reward amount for watching a
// rewarded advertisement, paid with a coin burst.
class UnlockMoneyByRewardController : public UnlockItemByRewardWindowControllerBase {
public:
    using UnlockItemByRewardWindowControllerBase::Initialize;
    void Initialize(UIManager* uiManager, std::shared_ptr<UnlockResourceScriptableObject> unlockResourceScriptableObject);
    void ManualUpdate() override;
    void ShowWindow(engine::RenderTexture* bgTexture) override;
    void HideWindow() override;
    engine::Routine OnRewardReceived(Vornik::HyperCasual::SystemService& systemService,
                                     SaveDataModel& userSaveData) override;

    void Fields(engine::FieldVisitor& v) override;

private:
    std::int32_t RewardAmount(const SaveDataModel& userSaveData) const;

    std::shared_ptr<UnlockResourceScriptableObject> _unlockResourceScriptableObject;
    engine::Ref<UIGetCoinAnimationController> _coinAnimationController;
};

} // namespace Game
