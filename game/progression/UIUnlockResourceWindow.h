#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/behaviours/UI/UIButtonBase.h"
#include "game/progression/UILoadingSpinner.h"
#include "game/progression/UIModalBase.h"
#include "game/utilities/Timer.h"

namespace Game {

// A window that announces an item or offers a reward: the item's icon and name, an optional
// confirm button that only takes clicks while a rewarded advertisement is ready, and a decline
// element that may show only after a wait.
class UIUnlockResourceWindow : public UIModalBase {
public:
    struct UIUnlockResourceWindowShowArgs : ShowArgs {
        // None keeps the icon's sprite.
        std::shared_ptr<engine::Sprite> Thumbnail;
        // Empty hides the label.
        std::string Label;
    };

    void Initialize(engine::GameObject* blockInputPanel) override;
    void ManualUpdate(bool rewardedReady) override;
    void ResetStates() override;
    using UIModalBase::Show;
    void Show(const UIUnlockResourceWindowShowArgs& args);
    bool IsClickedConfirmButton() const { return _confirmButton && _confirmButton->IsClicked(); }
    void ShowNoThanksLabel();

    void Fields(engine::FieldVisitor& v) override;

private:
    void UpdateConfirmButton(bool rewardedReady);
    void UpdateNoThanksTimer();

    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<Utilities::UIButtonBase> _confirmButton;
    engine::Ref<UILoadingSpinner> _confirmButtonLoadingSpinner;
    engine::Ref<engine::Text> _label;
    bool _noThanksLabelEnabled = false;
    engine::Ref<engine::GameObject> _noThanksLabel;
    float _noThanksLabelWaitShowDuration = 2.0f;
    std::unique_ptr<Utilities::Timer> _noThanksWaitShowTimer;
};

} // namespace Game
