#pragma once

#include "engine/core/Behaviour.h"

namespace Game {

// The base of participant controllers.
class ControllerBase : public engine::Behaviour {
public:
    virtual void InitializeInternal() {}
};

} // namespace Game
