#pragma once

#include "engine/core/Behaviour.h"

namespace Game {

// The base of stage gimmicks.
class GimmickBehaviour : public engine::Behaviour {};

} // namespace Game
