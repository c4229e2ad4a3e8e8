#include "game/flow/CameraController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void CameraController::ApplyShake() {}

void CameraController::Fields(engine::FieldVisitor& v)
{
    v.Field("_cameraEntity", _cameraEntity);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::CameraController);
