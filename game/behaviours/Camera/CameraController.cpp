/*
 * Records the radius of each target on creation and later derives absolute radii from that record,
 * so repeated calls do not add up. Record and targets are matched by index, so the group's targets
 * must keep their order after Awake.
 */
#include "game/behaviours/Camera/CameraController.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/behaviours/ReportUnsetField.h"

namespace Core {

void CameraController::Awake()
{
    Utilities::ReportUnsetField(*this, _rigTargetGroup, "CameraController.Awake", "_rigTargetGroup");
    if (_rigTargetGroup) {
        for (const engine::TargetGroup::Target& target : _rigTargetGroup->m_Targets) {
            _initialTargetGroupRadiusList.push_back(target.radius);
        }
    }
}

void CameraController::UpdateRadius(float rate)
{
    if (!_rigTargetGroup) {
        return;
    }
    std::vector<engine::TargetGroup::Target>& targets = _rigTargetGroup->m_Targets;
    // Targets added since creation have no recorded radius and are left alone.
    const std::size_t count = std::min(targets.size(), _initialTargetGroupRadiusList.size());
    for (std::size_t i = 0; i < count; ++i) {
        // An initial radius of 2 with multiplier 3 and rate 0.5 gives 3.5, and the same call again
        // still gives 3.5.
        targets[i].radius = _initialTargetGroupRadiusList[i] + rate * _expandRadiusMultiplier;
    }
}

void CameraController::Fields(engine::FieldVisitor& v)
{
    v.Field("_rigTargetGroup", _rigTargetGroup);
    v.Field("_expandRadiusMultiplier", _expandRadiusMultiplier);
}

} // namespace Core

PENMARROW_REGISTER_COMPONENT(Core::CameraController);
