/*
 * Applies a pull toward the object's centre on each trigger-stay call. The distance, as a fraction
 * of the sphere's radius, goes through the curve, which blends between the minimum and maximum
 * force.
 */
#include "game/fighters/BlackHoleGravity.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// At or below this distance the direction counts as undefined and no force results.
constexpr float kZeroDistance = 0.00001f;

} // namespace

void BlackHoleGravity::OnTriggerStay(engine::Collider* other)
{
    const engine::SphereCollider* sphere = GetComponent<engine::SphereCollider>();
    engine::Rigidbody* body = other != nullptr ? other->AttachedRigidbody() : nullptr;
    if (sphere == nullptr || body == nullptr) {
        return;
    }
    const engine::Vector3 center = GetTransform()->Position();
    const engine::Vector3 toCenter = center - other->GetTransform()->Position();
    const float distance = toCenter.Magnitude();
    const float k = forceCurve.Evaluate(distance / sphere->Radius());
    // With forces from 1 to 10, a curve value of 0.5 gives 5.5. The clamp keeps a curve that
    // overshoots from leaving that range.
    const float force = minForce + (maxForce - minForce) * engine::Clamp01(k);
    const engine::Vector3 direction = distance <= kZeroDistance ? engine::Vector3::zero : toCenter / distance;
    body->AddForce(force * direction, engine::ForceMode::Force);
}

void BlackHoleGravity::Fields(engine::FieldVisitor& v)
{
    v.Field("maxForce", maxForce);
    v.Field("minForce", minForce);
    v.Field("forceCurve", forceCurve);
}

PENMARROW_REGISTER_COMPONENT(BlackHoleGravity);
