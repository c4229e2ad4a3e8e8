/*
 * Declares a window that prices upgrade buttons from reinforcement and save data and tells which
 * one was clicked. InitializeWithReinforcements takes the place of a separate Initialize, which it
 * calls itself; after that, ManualUpdate keeps the buttons current.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/progression/UIReinforcementButton.h"
#include "game/progression/UIResourceWindowBase.h"

namespace engine {
class Template;
}

namespace Game {

class ReinforcementDataScriptableObject;
class SaveDataModel;

// The upgrade window: one button per upgrade, in the template's order.
class UIReinforcementSelectWindow : public UIResourceWindowBase {
public:
    static constexpr const char* DefaultPrefabName = "v107";

    static std::string ResolveResourcesPath(std::string_view name, bool rawPrefabName);
    static std::shared_ptr<engine::Template> LoadPrefab(std::string_view name, bool rawPrefabName);

    void Initialize(engine::RenderTexture* backgroundTexture) override;
    // Both references are read during the call only; the window keeps neither.
    void InitializeWithReinforcements(engine::RenderTexture* backgroundTexture,
                                      const ReinforcementDataScriptableObject& reinforcements,
                                      const SaveDataModel& userSaveData);
    void ManualUpdate(bool rewardedReady, std::int64_t currentMoney) override;
    // The first clicked button in list order.
    bool TryGetSelectedReinforcementId(std::string& id) const;
    static std::int32_t GetCurrentLevel(const std::string& id, const SaveDataModel& userSaveData);
    const std::vector<engine::Ref<UIReinforcementButton>>& GetReinforcementButtons() const
    {
        return _reinforcementButtons;
    }

    void Fields(engine::FieldVisitor& v) override;

private:
    // Entries may be unset; the window's loops skip them, and users of GetReinforcementButtons
    // must test each one too.
    std::vector<engine::Ref<UIReinforcementButton>> _reinforcementButtons;
};

} // namespace Game
