#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Utilities {

// Exposes a slider's value; the label is for the template, the component does not write it.
class SliderValueVisibility : public engine::Behaviour {
public:
    // 0 without a slider.
    float SliderValue() const { return _slider ? _slider->Value() : 0.0f; }

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Text> _label;
};

} // namespace Utilities
