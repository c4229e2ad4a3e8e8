/*
 * Adds a steady force, on every trigger stay callback, to a rigidbody found on the touching object
 * itself; objects without one are ignored.
 */
#include "game/fighters/WaterfallForce.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void WaterfallForce::OnTriggerStay(engine::Collider* other)
{
    engine::Rigidbody* body = other != nullptr ? other->GetComponent<engine::Rigidbody>() : nullptr;
    if (body == nullptr) {
        return;
    }
    // The trigonometric functions take radians. At 45 degrees and magnitude 10 the force is about
    // (7.07, 7.07, 0).
    const float angle = forceAngle * engine::kDeg2Rad;
    body->AddForce(engine::Vector3(std::cos(angle), std::sin(angle), 0.0f) * forceMagnitude, engine::ForceMode::Force);
}

void WaterfallForce::Fields(engine::FieldVisitor& v)
{
    v.Field("forceMagnitude", forceMagnitude);
    v.Field("forceAngle", forceAngle);
}

PENMARROW_REGISTER_COMPONENT(WaterfallForce);
