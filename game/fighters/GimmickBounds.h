#pragma once

#include "engine/core/Behaviour.h"

namespace Game {

// Marks a collider's object as part of a gimmick, so weapons, bullets and the fall-out
// bounds treat a contact with it as one.
class GimmickBounds : public engine::Behaviour {};

} // namespace Game
