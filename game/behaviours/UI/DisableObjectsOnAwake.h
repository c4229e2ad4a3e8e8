#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Utilities {

// Deactivates its listed objects, in list order, when it is created.
class DisableObjectsOnAwake : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<engine::GameObject>> _objects;
};

} // namespace Utilities
