/*
 * Keeps pointer and selection events as three flags and tints the target graphic by the state they
 * add up to. Each handler sets its flag and calls EvaluateAndTransition, which works the state out
 * afresh, so handlers need not know of each other. The setters, enabling and canvas group changes
 * go through the same step. Disabling sets the tint directly, because that step does nothing for
 * an inactive component.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

PENMARROW_REGISTER_COMPONENT(engine::Selectable);

namespace engine {

void Selectable::Fields(FieldVisitor& v)
{
    v.Field("interactable", interactable_);
    v.Field("transition", transition_);
    v.Field("colors", colors_);
    v.Field("targetGraphic", targetGraphic_);
}

void Selectable::SetInteractable(bool interactable)
{
    interactable_ = interactable;
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const
{
    // Both the component's own flag and its canvas groups must allow it, which is why
    // OnCanvasGroupChanged evaluates again.
    return interactable_ && CanvasGroup::GroupsAllowInteraction(*GetGameObject());
}

void Selectable::SetTransition(Transition transition)
{
    transition_ = transition;
    EvaluateAndTransition();
}

void Selectable::SetColors(const ColorBlock& colors)
{
    colors_ = colors;
    EvaluateAndTransition();
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    targetGraphic_ = graphic;
    EvaluateAndTransition();
}

void Selectable::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    if (IsInteractable()) {
        if (EventSystem* eventSystem = EventSystem::current()) {
            eventSystem->SetSelectedGameObject(GetGameObject(), &eventData);
        }
    }
    // Recorded even when not interactable, so a component that becomes interactable during the
    // press shows as pressed.
    pointerDown_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    pointerDown_ = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    pointerInside_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&)
{
    pointerInside_ = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&)
{
    hasSelection_ = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&)
{
    hasSelection_ = false;
    EvaluateAndTransition();
}

Selectable::SelectionState Selectable::CurrentSelectionState() const
{
    // The order of the tests is the precedence: disabled hides a press, and a press hides hovering
    // and selection. Leaving the object clears only pointerInside_, so a held press still shows as
    // pressed.
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (pointerDown_) {
        return SelectionState::Pressed;
    }
    return pointerInside_ || hasSelection_ ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::OnEnable()
{
    UIBehaviour::OnEnable();
    EvaluateAndTransition();
}

void Selectable::OnDisable()
{
    UIBehaviour::OnDisable();
    // Cleared so that OnEnable does not bring back a press or highlight from before.
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    if (Graphic* graphic = TargetGraphic(); graphic != nullptr && transition_ == Transition::ColorTint) {
        graphic->SetTint(colors_.normalColor * colors_.colorMultiplier);
    }
}

void Selectable::OnCanvasGroupChanged() { EvaluateAndTransition(); }

void Selectable::EvaluateAndTransition()
{
    Graphic* graphic = TargetGraphic();
    // Changes made while inactive are not lost: they stay in the fields, and OnEnable applies
    // them.
    if (!IsActiveAndEnabled() || graphic == nullptr || transition_ != Transition::ColorTint) {
        return;
    }
    const SelectionState state = CurrentSelectionState();
    const Color& tint = state == SelectionState::Disabled      ? colors_.disabledColor
                        : state == SelectionState::Pressed     ? colors_.pressedColor
                        : state == SelectionState::Highlighted ? colors_.highlightedColor
                                                               : colors_.normalColor;
    graphic->SetTint(tint * colors_.colorMultiplier);
}

} // namespace engine
