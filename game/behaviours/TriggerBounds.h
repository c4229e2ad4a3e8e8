#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast.h"

namespace Game {

// The base of typed trigger volumes: the trigger contacts beginning on its relay's collider
// reach OnTriggerEnterHandler, and that collider's object is tagged TAG_NAME.
class TriggerBounds : public engine::Behaviour {
public:
    enum class TriggerType { Goal = 0, Restart = 1, Damage = 2, Dead = 3, Fall = 4, Buoyancy = 5 };

    static constexpr const char* TAG_NAME = "TriggerBounds";

    TriggerType BoundsTriggerType() const { return _boundsTriggerType; }

    virtual void OnTriggerEnterHandler(engine::Collider* /*other*/, engine::Collider* /*own*/) {}

    // The TriggerBounds on the parent of an object tagged TAG_NAME.
    static bool TryGetComponentByTag(const engine::GameObject* gameObject, TriggerBounds*& triggerBounds);

    void Fields(engine::FieldVisitor& v) override;

protected:
    // The creation step; a derived class runs this first, then its own.
    void Awake() override;
    void OnDestroy() override;
    void SetBoundsTriggerType(TriggerType type) { _boundsTriggerType = type; }

private:
    TriggerType _boundsTriggerType = TriggerType::Goal;
    bool _autoFetchComponentInSelf = true;
    engine::Ref<CollisionEventHandlersBroadcast> _collisionEventHandlersBroadcast;
};

} // namespace Game

template <>
struct engine::EnumNames<Game::TriggerBounds::TriggerType> {
    using T = Game::TriggerBounds::TriggerType;
    static constexpr EnumName<T> table[] = {{T::Goal, "Goal"}, {T::Restart, "Restart"}, {T::Damage, "Damage"},
                                            {T::Dead, "Dead"}, {T::Fall, "Fall"},       {T::Buoyancy, "Buoyancy"}};
};
