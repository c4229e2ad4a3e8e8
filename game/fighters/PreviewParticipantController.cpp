/*
 * Registers the component type; its behaviour is all inherited.
 */
#include "game/fighters/PreviewParticipantController.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::PreviewParticipantController);
