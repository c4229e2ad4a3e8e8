#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Camera;
class RectTransform;

// A value between minValue and maxValue (whole numbers only, if asked), shown by stretching
// the fill rect and moving the handle rect across their parents, and set by pressing or
// dragging along the handle's (else the fill's) parent. It drags at once, with no threshold.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Raised with the new value when it changes, unless set without notifying.
    Event<float> onValueChanged;

    void Fields(FieldVisitor& v) override;

    float MinValue() const { return minValue_; }
    void SetMinValue(float minValue);
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float maxValue);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool wholeNumbers);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction);

    float Value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as a fraction of the range; 0 when the range is empty.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalizedValue);

    RectTransform* FillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* fillRect);
    RectTransform* HandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* handleRect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

protected:
    // A value read from a file is clamped, and the visuals follow it.
    void OnEnable() override;

private:
    int Axis() const;
    bool Reversed() const;
    float Clamped(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    bool MayDrag(const PointerEventData& eventData) const;
    void UpdateDrag(const PointerEventData& eventData, const Camera* camera);
    RectTransform* ClickRect() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0.0f;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    // Where in the handle the press landed, so grabbing it does not make it jump.
    Vector2 offset_;
};

template <>
struct EnumNames<Slider::Direction> {
    static constexpr EnumName<Slider::Direction> table[] = {{Slider::Direction::LeftToRight, "LeftToRight"},
                                                            {Slider::Direction::RightToLeft, "RightToLeft"},
                                                            {Slider::Direction::BottomToTop, "BottomToTop"},
                                                            {Slider::Direction::TopToBottom, "TopToBottom"}};
};

} // namespace engine
