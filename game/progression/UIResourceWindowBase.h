#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RawImage.h"
#include "game/behaviours/UI/UIButtonBase.h"
#include "game/progression/SelectResourceItemViewInfo.h"
#include "game/progression/UISelectResourceItemButton.h"

namespace engine {
class RenderTexture;
}

namespace Game {

// A window of item buttons over the blurred scene, with a close button made from a template.
class UIResourceWindowBase : public engine::Behaviour {
public:
    struct ButtonInfo {
        engine::Ref<UISelectResourceItemButton> Button;
        SelectResourceItemViewInfo Data;
    };

    // Null shows a plain area.
    virtual void Initialize(engine::RenderTexture* backgroundTexture);
    // When several buttons were clicked in one frame, the one nearest the start of the list wins.
    virtual void ManualUpdate(bool rewardedReady, std::int64_t currentMoney);

    bool IsClickedCloseButton() const { return _closeWindowButton && _closeWindowButton->IsClicked(); }
    void ResetStates();
    void Show();
    void Hide();

    void Fields(engine::FieldVisitor& v) override;

protected:
    std::vector<ButtonInfo>& ButtonInfoList() { return _buttonInfoList; }
    const std::vector<ButtonInfo>& ButtonInfoList() const { return _buttonInfoList; }
    UISelectResourceItemButton* ClickedButtonBase() const { return _clickedButton.Get(); }

private:
    void SetShown(bool active);

    engine::Ref<engine::GameObject> _rootObj;
    engine::Ref<engine::GameObject> _closeWindowButtonRootObj;
    std::shared_ptr<Utilities::UIButtonBase> _closeWindowButtonPrefab;
    engine::Ref<engine::RawImage> _backgroundImage;
    std::vector<ButtonInfo> _buttonInfoList;
    engine::Ref<UISelectResourceItemButton> _clickedButton;
    engine::Ref<Utilities::UIButtonBase> _closeWindowButton;
};

} // namespace Game
