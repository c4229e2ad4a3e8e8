#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game {

// The input blocker that several modal windows share: its object is active while any of them
// holds it, so one window that is not fading in cannot drop another's block. A destroyed holder
// no longer counts.
class UIBlockInputPanel : public engine::Behaviour {
public:
    void Hold(engine::Component& holder);
    void Release(const engine::Component& holder);
    bool IsHeld() const;

private:
    void ApplyActive();

    std::vector<engine::Ref<engine::Component>> _holders;
};

} // namespace Game
