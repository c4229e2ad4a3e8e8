/*
 * Registers an empty component type, so that templates can carry it.
 */
#include "game/behaviours/Camera/FollowCameraController.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Utilities::FollowCameraController);
