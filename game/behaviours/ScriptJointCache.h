/*
 * Stores one set of spring joint settings by value, filled by the caching call and read by the
 * applying call, with no link kept to the joint.
 */
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class SpringJoint;
}

namespace Game {

// Keeps a copy of a spring joint's settings to put back later.
class ScriptJointCache : public engine::Behaviour {
public:
    void CacheSpringJointDefaultSettings(const engine::SpringJoint& springJoint);
    void ApplyDefaultSpringJointSettings(engine::SpringJoint& springJoint) const;

    void Fields(engine::FieldVisitor& v) override;

private:
    // Zero and false are only placeholders until a joint is cached or the fields are filled in.
    float _defaultSpringValue = 0.0f;
    float _defaultSpringDamper = 0.0f;
    float _defaultSpringBreakForce = 0.0f;
    float _defaultSpringBreakTorque = 0.0f;
    bool _defaultSpringEnableCollision = false;
    float _defaultSpringMinDistance = 0.0f;
    float _defaultSpringMaxDistance = 0.0f;
    float _defaultSpringMassScale = 0.0f;
    float _defaultSpringConnectedMassScale = 0.0f;
    float _defaultSpringTolerance = 0.0f;
};

} // namespace Game
