#pragma once

#include <vector>

#include "engine/camera/BoundingSphere.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// Transforms that virtual cameras frame together. A camera that follows or looks at the
// group's own transform frames the group as a whole.
class TargetGroup : public Behaviour {
public:
    struct Target {
        Ref<Transform> target;
        // Share in the group's centre; 0 or less leaves the target out of the group.
        float weight = 1.0f;
        // The room to keep around the target.
        float radius = 0.0f;
    };

    std::vector<Target> m_Targets;

    // No live target with a positive weight.
    bool IsEmpty() const;
    // Centred on the weighted average of the live targets with a positive weight, just large
    // enough to hold each one's sphere of its radius. An empty group is a point at its own
    // position.
    BoundingSphere Sphere() const;

    // What a camera frames for a transform: its group's sphere when it carries a group, else
    // its position with no radius.
    static BoundingSphere SphereOf(const Transform& target);

protected:
    // Keeps the group's own transform at its centre, for whatever follows it.
    void LateUpdate() override;

private:
    static bool Counts(const Target& target);
};

} // namespace engine
