#pragma once

#include "engine/core/Behaviour.h"

namespace Utilities {

// A billboard: takes the main camera's world rotation every physics step.
class LookAtCamera : public engine::Behaviour {
protected:
    void FixedUpdate() override;
};

} // namespace Utilities
