#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/utilities/BezierSpline/BezierSpline.h"

namespace Utilities {

// When created, places `frequency` rounds of copies of its items evenly along a spline, as
// its own children.
class SplineDecorator : public engine::Behaviour {
public:
    engine::Ref<BezierSpline> spline;
    std::int32_t frequency = 0;
    bool lookForward = false;
    std::vector<engine::Ref<engine::Component>> items;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
};

} // namespace Utilities
