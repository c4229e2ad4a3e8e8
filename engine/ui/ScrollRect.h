#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

// Moves its content inside its viewport (its own rectangle when none is set), by dragging with
// the left button or a finger, by the mouse wheel, or by setting the normalized position (0 at
// the left or bottom end of the content, 1 at the right or top). Clamped keeps the content
// covering the view; Elastic lets a drag pull past an end against growing resistance and
// springs back, taking about elasticity seconds; with inertia, released content glides on,
// its speed falling to decelerationRate of itself each second. Content smaller than the view
// counts as grown to the view's size about its pivot. The motion runs in LateUpdate on the
// unscaled frame time, and onValueChanged reports the normalized position in frames
// in which the content or the view moved or changed size.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    Event<Vector2> onValueChanged;

    void Fields(FieldVisitor& v) override;

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(const Vector2& velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = Vector2::zero; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(const Vector2& position);
    float HorizontalNormalizedPosition() const { return NormalizedAlong(0); }
    void SetHorizontalNormalizedPosition(float position) { SetNormalizedAlong(position, 0); }
    float VerticalNormalizedPosition() const { return NormalizedAlong(1); }
    void SetVerticalNormalizedPosition(float position) { SetNormalizedAlong(position, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* ViewRect() const;
    Rect ViewBounds() const;
    // The content's rectangle in the view's space, grown to the view's size where smaller.
    Rect ContentBounds() const;
    float NormalizedAlong(int axis) const;
    void SetNormalizedAlong(float position, int axis);
    // What moving the content by delta would leave it needing to cover the view again.
    Vector2 CalculateOffset(const Vector2& delta) const;
    // Along the scrolling axes only.
    void SetContentAnchoredPosition(Vector2 position);
    void Glide(float deltaTime);
    void RememberState();

    Vector2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    Rect prevViewBounds_;
    Rect prevContentBounds_;
};

template <>
struct EnumNames<ScrollRect::MovementType> {
    static constexpr EnumName<ScrollRect::MovementType> table[] = {
        {ScrollRect::MovementType::Unrestricted, "Unrestricted"},
        {ScrollRect::MovementType::Elastic, "Elastic"},
        {ScrollRect::MovementType::Clamped, "Clamped"}};
};

} // namespace engine
