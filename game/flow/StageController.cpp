/*
 * Exposes the stage's settings to a field visitor by name and registers the component type.
 */
#include "game/flow/StageController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void StageController::Fields(engine::FieldVisitor& v)
{
    v.Field("_needsFreeMove", _needsFreeMove);
    v.Field("_movableLineMinHeight", _movableLineMinHeight);
    v.Field("_movableSpineMinHeight", _movableSpineMinHeight);
    // The two corners bound a box that by default runs from -10000 to 10000 on each axis.
    v.Field("_resolveOverlapClampAreaMin", _resolveOverlapClampAreaMin);
    v.Field("_resolveOverlapClampAreaMax", _resolveOverlapClampAreaMax);
    v.Field("_environmentSceneName", _environmentSceneName);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::StageController);
