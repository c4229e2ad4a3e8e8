#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

// An on/off control: a click while active and interactable flips it. Its graphic (the check
// mark) shows while it is on, by its tint's alpha.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    // Raised with the new value when it changes, unless set without notifying.
    Event<bool> onValueChanged;

    void Fields(FieldVisitor& v) override;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool isOn) { Set(isOn, true); }
    void SetIsOnWithoutNotify(bool isOn) { Set(isOn, false); }
    Graphic* GetGraphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Set(bool isOn, bool notify);
    void ShowGraphic() const;

    bool isOn_ = false;
    Ref<Graphic> graphic_;
};

} // namespace engine
