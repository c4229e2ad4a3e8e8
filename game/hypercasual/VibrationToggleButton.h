#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Sprite;
} // namespace engine

namespace engine::ui {
class Image;
}

namespace Vornik::HyperCasual {

// A settings-screen switch for vibration. A click flips it and is latched in Clicked until
// the owner, having applied IsOn, calls ResetClicked.
class VibrationToggleButton : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::ui::Image> icon;
    std::shared_ptr<engine::Sprite> onSprite;
    std::shared_ptr<engine::Sprite> offSprite;

    bool Clicked = false;

    void Fields(engine::FieldVisitor& v) override;

    // Without support the button is hidden for good.
    void ManualStart(bool supported, bool isOn);
    void OnClick();
    void ResetClicked() { Clicked = false; }
    bool IsOn() const { return isOn; }

private:
    void ShowState();

    bool isOn = false;
};

} // namespace Vornik::HyperCasual
