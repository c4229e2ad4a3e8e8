#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Utilities {

// Hides its children when created and shows them one at a time, in child order.
class ChildActivationStackManager : public engine::Behaviour {
public:
    int PoolCount() const { return static_cast<int>(_poolList.size()); }
    // Activates and returns the next child; once at the last, the last again. Needs a child.
    engine::GameObject* ActivateNext();
    void DisactivateCurrent() {}

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<engine::GameObject>> _poolList;
    int _currentActivatedIndex = -1;
};

} // namespace Utilities
