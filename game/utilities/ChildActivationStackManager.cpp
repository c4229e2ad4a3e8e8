/*
 * Gathers the direct children once, in Awake, and then switches them on through an index that only
 * moves forward. Children added later are not in the list, and those already shown stay active.
 */
#include "game/utilities/ChildActivationStackManager.h"

#include <algorithm>

#include "engine/core/ProgrammingError.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Transform.h"

namespace Utilities {

void ChildActivationStackManager::Awake()
{
    const engine::Transform* transform = GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i) {
        engine::GameObject* child = transform->GetChild(i)->GetGameObject();
        child->SetActive(false);
        _poolList.emplace_back(child);
    }
}

engine::GameObject* ChildActivationStackManager::ActivateNext()
{
    if (_poolList.empty()) {
        throw engine::ProgrammingError("ChildActivationStackManager::ActivateNext without children");
    }
    // With three children the index goes -1, 0, 1, 2 and stays at 2. The empty check above keeps
    // the upper bound from falling below 0.
    _currentActivatedIndex = std::clamp(_currentActivatedIndex + 1, 0, PoolCount() - 1);
    const engine::Ref<engine::GameObject>& next = _poolList[static_cast<std::size_t>(_currentActivatedIndex)];
    next->SetActive(true);
    return next.Get();
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::ChildActivationStackManager);
