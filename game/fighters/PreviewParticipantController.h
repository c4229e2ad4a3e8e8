#pragma once

#include "game/fighters/ParticipantController.h"

namespace Game {

// The participant of the preview level: nothing of its own.
class PreviewParticipantController : public ParticipantController {};

} // namespace Game
