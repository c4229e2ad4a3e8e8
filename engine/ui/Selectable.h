#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

// The base of the controls: interactable or not, selected when pressed, and showing its state
// on its target graphic's tint: disabled when not interactable (itself or through a canvas
// group), pressed while the left button or a finger holds it, highlighted while the pointer is
// over it or it is selected, else normal.
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };

    void Fields(FieldVisitor& v) override;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, and allowed by every canvas group above.
    bool IsInteractable() const;

    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition transition);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    SelectionState CurrentSelectionState() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasGroupChanged() override;

private:
    void EvaluateAndTransition();

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
};

template <>
struct EnumNames<Selectable::Transition> {
    static constexpr EnumName<Selectable::Transition> table[] = {{Selectable::Transition::None, "None"},
                                                                 {Selectable::Transition::ColorTint, "ColorTint"}};
};

} // namespace engine
