#pragma once

#include "engine/core/EnumNames.h"
#include "engine/ui/ILayoutSelfController.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Sizes its own rectangle, per axis, to the min or preferred size of the layout elements on
// its object (a layout group's totals, for one).
class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fields(FieldVisitor& v) override;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void FitAlongAxis(int axis);
};

template <>
struct EnumNames<ContentSizeFitter::FitMode> {
    static constexpr EnumName<ContentSizeFitter::FitMode> table[] = {
        {ContentSizeFitter::FitMode::Unconstrained, "Unconstrained"},
        {ContentSizeFitter::FitMode::MinSize, "MinSize"},
        {ContentSizeFitter::FitMode::PreferredSize, "PreferredSize"}};
};

} // namespace engine
