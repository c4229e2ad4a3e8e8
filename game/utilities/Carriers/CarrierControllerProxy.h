#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/utilities/Carriers/CarrierController.h"

namespace Carriers {

// Stands in for the carrier on one of its siblings: until it has one, it looks for it
// when it starts and every frame.
class CarrierControllerProxy : public engine::Behaviour {
public:
    CarrierController* ProxyTarget() const { return _carrierController.Get(); }

    static bool TryGetComponent(const engine::GameObject* gameObject, CarrierControllerProxy*& proxy);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override { FindCarrierIfMissing(); }
    void Update() override { FindCarrierIfMissing(); }

private:
    // The first carrier among this object and its siblings, in order; a root's siblings
    // are the other roots of its scene.
    void FindCarrierIfMissing();

    engine::Ref<CarrierController> _carrierController;
};

} // namespace Carriers
