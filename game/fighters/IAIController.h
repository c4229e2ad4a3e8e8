#pragma once

namespace Game {

// An AI stepped per physics step.
class IAIController {
public:
    virtual ~IAIController() = default;
    virtual void ManualFixedUpdate() = 0;
};

} // namespace Game
