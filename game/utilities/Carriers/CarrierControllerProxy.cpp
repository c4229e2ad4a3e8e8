/*
 * Finds a carrier next to this object and keeps a reference to it for callers to follow. Start and
 * Update run the same search, which ends at once while the kept carrier lives, so the siblings are
 * walked only when there is none.
 */
#include "game/utilities/Carriers/CarrierControllerProxy.h"

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace Carriers {

namespace {

std::vector<engine::GameObject*> SiblingsAndSelf(const engine::GameObject& gameObject)
{
    const engine::Transform* parent = gameObject.GetTransform()->Parent();
    if (parent == nullptr) {
        return gameObject.GetScene()->GetRootGameObjects();
    }
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        children.push_back(parent->GetChild(i)->GetGameObject());
    }
    return children;
}

} // namespace

void CarrierControllerProxy::FindCarrierIfMissing()
{
    // A carrier destroyed later fails this test, so the next Update searches again.
    if (_carrierController.IsAlive()) {
        return;
    }
    for (const engine::GameObject* sibling : SiblingsAndSelf(*GetGameObject())) {
        CarrierController* carrierController = nullptr;
        if (sibling->TryGetComponent(carrierController)) {
            _carrierController = carrierController;
            return;
        }
    }
}

bool CarrierControllerProxy::TryGetComponent(const engine::GameObject* gameObject, CarrierControllerProxy*& proxy)
{
    return gameObject->TryGetComponent(proxy);
}

// A living carrier filled in through this field is kept; the search does not replace it.
void CarrierControllerProxy::Fields(engine::FieldVisitor& v) { v.Field("_carrierController", _carrierController); }

} // namespace Carriers

PENMARROW_REGISTER_COMPONENT(Carriers::CarrierControllerProxy);
