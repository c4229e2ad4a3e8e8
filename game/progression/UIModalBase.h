#pragma once

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RawImage.h"
#include "game/behaviours/UI/CanvasGroupFader.h"
#include "game/behaviours/UI/UIButtonBase.h"

namespace engine {
class RenderTexture;
}

namespace Game {

class UIBlockInputPanel;

// The base of the unlock and reward windows: a root that fades in over a tinted backdrop, and
// the buttons that close or decline it.
class UIModalBase : public engine::Behaviour {
public:
    struct ShowArgs {
        // None: a plain area of the colour.
        engine::RenderTexture* BgTexture = nullptr;
        bool ImmediateShow = false;
        // White when absent.
        std::optional<engine::Color> BgColor;
    };

    // The panel (may be none) blocks input while this window fades in; windows may share it.
    virtual void Initialize(engine::GameObject* blockInputPanel);
    virtual void ManualUpdate(bool rewardedReady);
    virtual void Show(const ShowArgs& args);
    // At once, ending a fade that still runs.
    virtual void Hide();
    virtual void ResetStates();

    bool IsClickedCloseButton() const;
    bool IsOpening() const { return _rootObj && _rootObj->ActiveInHierarchy(); }

    void Fields(engine::FieldVisitor& v) override;

private:
    void UpdateBlockInputPanel();

    engine::Ref<engine::GameObject> _rootObj;
    std::vector<engine::Ref<Utilities::UIButtonBase>> _closeButtonBases;
    engine::Ref<engine::RawImage> _backgroundImage;
    engine::Ref<Utilities::CanvasGroupFader> _canvasGroupFader;
    engine::Ref<engine::GameObject> _blockInputPanel;
};

} // namespace Game
