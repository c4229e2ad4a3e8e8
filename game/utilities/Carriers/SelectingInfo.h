#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/utilities/Carriers/CarrierController.h"

namespace Carriers {

// One grabbed carrier: the carrier, the body the pointer holds (in 3D or in 2D) and the
// line the pointer drew on the screen.
class SelectingInfo {
public:
    SelectingInfo(Carriers::CarrierController* carrierController, engine::Rigidbody* movableAnchor,
                  engine::Rigidbody2D* movableAnchor2D)
        : CarrierController(carrierController), MovableAnchor(movableAnchor), MovableAnchor2D(movableAnchor2D)
    {
    }

    // The 3D anchor's position while it lives, else the 2D anchor's with z = 0.
    engine::Vector3 MovableAnchorPosition() const;

    engine::Ref<Carriers::CarrierController> CarrierController;
    engine::Ref<engine::Rigidbody> MovableAnchor;
    engine::Ref<engine::Rigidbody2D> MovableAnchor2D;
    engine::Vector3 LineStartOnScreen;
    engine::Vector3 LineEndOnScreen;
};

} // namespace Carriers
