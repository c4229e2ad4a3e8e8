/*
 * Groups drawn parts under one bone: parts are appended one at a time and read back through a
 * const reference, so a caller holding it sees later additions.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game {

class DestructibleVoxelRagdollPartsView;

// The drawn copy of one voxel bone in a separate ragdoll view.
class DestructibleVoxelRagdollBoneView : public engine::Behaviour {
public:
    void AddViewVoxelParts(DestructibleVoxelRagdollPartsView* partsView);
    // The reference points into this component and must not be kept beyond its lifetime.
    const std::vector<engine::Ref<DestructibleVoxelRagdollPartsView>>& ViewVoxelParts() const
    {
        return _viewVoxelPartsList;
    }

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::Transform> _syncTargetTransform;
    std::vector<engine::Ref<DestructibleVoxelRagdollPartsView>> _viewVoxelPartsList;
    std::int32_t _vertexCount = -1;
    std::int32_t _partsCount = -1;
};

} // namespace Game
