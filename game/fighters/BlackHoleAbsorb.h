#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// Swallows the bodies of fragments entering it: a body below one of its fragment parents is
// switched off.
class BlackHoleAbsorb : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> fragmentParents;

    void OnTriggerEnter(engine::Collider* other) override;

    void Fields(engine::FieldVisitor& v) override;
};
