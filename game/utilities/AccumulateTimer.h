#pragma once

#include <functional>
#include <limits>

namespace Utilities {

// A one-shot countdown fed explicit time steps; it calls its callback once per Begin, on the
// step that takes it past its duration.
class AccumulateTimer {
public:
    using Callback = std::function<void()>;

    // The callback is required. Nothing runs until Begin.
    AccumulateTimer(float duration, Callback cb);

    // Arms or re-arms it.
    void Begin();
    // A negative dt means one physics step length.
    void Update(float dt = -1e10f);
    bool IsElapsed() const { return _isElapsed; }

private:
    float _elapsedTime = -std::numeric_limits<float>::infinity();
    bool _isElapsed = false;
    float _duration;
    Callback _callback;
};

} // namespace Utilities
