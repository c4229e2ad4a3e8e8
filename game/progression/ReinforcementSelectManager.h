#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/progression/ResourceManagerBase.h"

namespace Game {

class ReinforcementDataScriptableObject;
class SaveDataModel;
class UIReinforcementSelectWindow;

// The upgrade shop: a click on an upgrade button spends its price from the player record and
// raises that upgrade by one level.
class ReinforcementSelectManager : public ResourceManagerBase {
public:
    engine::Event<std::string> OnPurchasedReinforcement;

    void Initialize(UIManager* uiManager,
                    std::shared_ptr<ReinforcementDataScriptableObject> reinforcementDataScriptableObject,
                    UIReinforcementSelectWindow* uiReinforcementSelectWindow,
                    BlurredSceneEffect::BlurredSceneRenderer* blurredSceneRenderer);
    // The id bought in this frame, if any.
    std::optional<std::string> ManualUpdate(bool rewardedReady, std::int64_t currentMoney);
    // Refused for an id without a row or of neither kind, and for too little money.
    bool TryProcessReinforcementPurchase(const std::string& id);
    std::int32_t GetCurrentLevel(const std::string& id, const SaveDataModel& userSaveData) const;
    void UpgradeReinforcement(const std::string& id, SaveDataModel& userSaveData);
    void UpdateReinforcementButtons(const SaveDataModel& userSaveData);
    engine::Routine CoOpenSelectWindow(engine::Camera* sceneCamera);
    bool NeedsCloseSelectWindow() const override;
    void CloseSelectWindowAndUnlockResourceWindow();

    void Fields(engine::FieldVisitor& v) override;

private:
    std::shared_ptr<ReinforcementDataScriptableObject> _reinforcementDataScriptableObject;
    engine::Ref<UIReinforcementSelectWindow> _uiReinforcementSelectWindow;
};

} // namespace Game
