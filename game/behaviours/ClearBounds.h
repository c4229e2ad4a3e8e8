#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast.h"
#include "game/utilities/FlagWatcher/FlagWatcher.h"

namespace Game {

// Latches the first entry of a collider tagged "Player" into its relay's trigger; the
// watcher flags the physics step after it.
class ClearBounds : public engine::Behaviour {
public:
    bool IsHitted() const { return _isHitted; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void FixedUpdate() override { _isHittedFlagWatcher.Watch(_isHitted); }
    // Later enables do not subscribe again.
    void OnDisable() override;

private:
    void OnTriggerEnterHandler(engine::Collider* other, engine::Collider* own);

    engine::Ref<CollisionEventHandlersBroadcast> _collisionEventHandlersBroadcast;
    bool _isHitted = false;
    Utilities::FlagWatcher _isHittedFlagWatcher{false, true};
};

} // namespace Game
