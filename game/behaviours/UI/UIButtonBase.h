#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/utilities/FlagWatcher/FlagWatcher.h"

namespace Utilities {

// The base of the game's buttons. A click is not acted on in the toolkit's callback: it is
// latched and reported by IsClicked for the one owner ManualUpdate that follows it, so every UI
// decision is taken in the owner's step in a fixed order.
//
// SetEnabled here is the button's on/off picture; it hides the component's own enable switch
// for callers that hold a UIButtonBase.
class UIButtonBase : public engine::Behaviour {
public:
    // Each call adds one more click listener; all of them set the same latch.
    virtual void Initialize();
    virtual void ManualUpdate();
    // Forgets a pending report.
    virtual void ResetState();
    virtual void SetEnabled(bool /*flag*/) {}
    // Nothing while force-hidden.
    virtual void Show();
    // Disables the toolkit button and its target graphic; the object stays active.
    virtual void Hide();
    virtual void SetVisibility(bool flag);
    // Clearing it does not show the button again.
    virtual void SetForceHidden(bool flag);

    bool IsClicked() const { return _clickedFlagWatcher && _clickedFlagWatcher->IsFlagged(); }
    engine::Button* Button() const { return _button.Get(); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    bool IsForceHidden() const { return _forceHidden; }

private:
    void SetControlEnabled(bool enabled);

    engine::Ref<engine::Button> _button;
    bool _forceHidden = false;
    std::unique_ptr<FlagWatcher> _clickedFlagWatcher;
    bool _isClickedInternal = false;
};

} // namespace Utilities
