#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"

// Pulls every body staying in its sphere toward its centre, harder the nearer it is.
class BlackHoleGravity : public engine::Behaviour {
public:
    float maxForce = 10.0f;
    float minForce = 1.0f;
    engine::AnimationCurve forceCurve{{{0.0f, 1.0f}, {1.0f, 0.0f}}};

    void OnTriggerStay(engine::Collider* other) override;

    void Fields(engine::FieldVisitor& v) override;
};
