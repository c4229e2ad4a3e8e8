/*
 * Fills a spline with copies of the items once, in Awake, stepping one parameter over the whole
 * spline. The spacing is even in that parameter, not in distance along the curve.
 */
#include "game/utilities/BezierSpline/SplineDecorator.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace Utilities {

void SplineDecorator::Fields(engine::FieldVisitor& v)
{
    v.Field("spline", spline);
    v.Field("frequency", frequency);
    v.Field("lookForward", lookForward);
    v.Field("items", items);
}

void SplineDecorator::Awake()
{
    // Leaving here keeps the divisions below off zero copies, and the spline is not touched.
    if (frequency <= 0 || items.empty()) {
        return;
    }
    const auto copies = static_cast<float>(frequency) * static_cast<float>(items.size());
    // A loop's last copy would land on its first.
    const float step = spline->Loop() || copies == 1.0f ? 1.0f / copies : 1.0f / (copies - 1.0f);
    // Counts across rounds. Two rounds of three items make six copies: the step is 1/5 on an open
    // spline, ending at 1, and 1/6 on a loop, ending at 5/6.
    int p = 0;
    for (int f = 0; f < frequency; ++f) {
        for (const engine::Ref<engine::Component>& item : items) {
            engine::Transform* copy = engine::Instantiate(*item)->GetTransform();
            const float t = static_cast<float>(p++) * step;
            const engine::Vector3 position = spline->GetPoint(t);
            copy->SetPosition(position);
            if (lookForward) {
                copy->LookAt(position + spline->GetDirection(t));
            }
            copy->SetParent(GetTransform(), true);
        }
    }
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::SplineDecorator);
