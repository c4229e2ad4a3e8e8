#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshFilter;
}

namespace PlayableUtilities {

// On start, merges every active mesh in its hierarchy into one world-space mesh on the given
// filter and switches the originals off. That filter belongs at the world origin, outside the
// hierarchy.
class CombineMeshes : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    engine::Ref<engine::MeshFilter> _combinedMeshFilter;
};

} // namespace PlayableUtilities
