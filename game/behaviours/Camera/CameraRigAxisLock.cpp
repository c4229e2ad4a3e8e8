/*
 * Overwrites one coordinate of the camera state. The callback ignores the other pipeline stages
 * and acts at Finalize, so what the body stage computed for x is replaced while y and z stay.
 */
#include "game/behaviours/Camera/CameraRigAxisLock.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Utilities::Scripts {

void CameraRigAxisLock::PostPipelineStageCallback(engine::VirtualCamera& /*vcam*/, engine::PipelineStage stage,
                                                  engine::CameraState& state, float /*deltaTime*/)
{
    if (stage == engine::PipelineStage::Finalize) {
        state.RawPosition.x = m_XPosition;
    }
}

void CameraRigAxisLock::Fields(engine::FieldVisitor& v) { v.Field("m_XPosition", m_XPosition); }

} // namespace Utilities::Scripts

PENMARROW_REGISTER_COMPONENT(Utilities::Scripts::CameraRigAxisLock);
