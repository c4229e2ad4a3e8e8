#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Game {

// Shows or hides a weapon's trail view.
class WeaponTrailController : public engine::Behaviour {
public:
    void Show() { SetVisibility(true); }
    void Hide() { SetVisibility(false); }
    void SetVisibility(bool visible);

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::GameObject> _viewObj;
};

} // namespace Game
