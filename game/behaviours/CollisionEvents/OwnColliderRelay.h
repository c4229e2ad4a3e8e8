#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace Game {

// What the contact relays share: the first collider of their object, found on waking, which
// each republished contact names as its own.
class OwnColliderRelay : public engine::Behaviour {
public:
    void Initialize() { _collider = GetComponent<engine::Collider>(); }
    engine::Collider* TargetCollider() const { return _collider.Get(); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override { Initialize(); }

private:
    engine::Ref<engine::Collider> _collider;
};

} // namespace Game
