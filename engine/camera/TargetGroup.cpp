/*
 * Works out the sphere that cameras frame, afresh from the targets' current positions on each
 * call. Callers of SphereOf therefore don't depend on the group's LateUpdate having run first.
 */
#include "engine/camera/TargetGroup.h"

#include <algorithm>

namespace engine {

bool TargetGroup::Counts(const Target& target)
{
    // Liveness comes first, since the loops below dereference the targets that pass.
    return target.target.IsAlive() && target.weight > 0.0f;
}

bool TargetGroup::IsEmpty() const
{
    return std::none_of(m_Targets.begin(), m_Targets.end(), &TargetGroup::Counts);
}

BoundingSphere TargetGroup::Sphere() const
{
    Vector3 weightedSum;
    float totalWeight = 0.0f;
    for (const Target& each : m_Targets) {
        if (Counts(each)) {
            weightedSum += each.target->Position() * each.weight;
            totalWeight += each.weight;
        }
    }
    if (totalWeight <= 0.0f) {
        return {GetTransform()->Position(), 0.0f};
    }
    // Targets at x 0 with weight 1 and x 10 with weight 3 centre on 7.5; with no radii of their
    // own, the sphere's radius is 7.5.
    BoundingSphere sphere{weightedSum / totalWeight, 0.0f};
    for (const Target& each : m_Targets) {
        if (Counts(each)) {
            const float reach = Vector3::Distance(sphere.position, each.target->Position());
            sphere.radius = std::max(sphere.radius, reach + std::max(each.radius, 0.0f));
        }
    }
    return sphere;
}

BoundingSphere TargetGroup::SphereOf(const Transform& target)
{
    if (const TargetGroup* group = target.GetComponent<TargetGroup>()) {
        return group->Sphere();
    }
    return {target.Position(), 0.0f};
}

void TargetGroup::LateUpdate()
{
    if (!IsEmpty()) {
        GetTransform()->SetPosition(Sphere().position);
    }
}

} // namespace engine
