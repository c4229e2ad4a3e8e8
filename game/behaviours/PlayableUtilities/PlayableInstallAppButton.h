#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace PlayableUtilities {

// A button that hands the player over to the store.
class PlayableInstallAppButton : public engine::Behaviour {
public:
    void OnClick();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    engine::Ref<engine::Button> _button;
};

} // namespace PlayableUtilities
