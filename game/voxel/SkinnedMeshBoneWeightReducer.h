#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Game {

// Authoring: gives the target renderer a copy of the source renderer's mesh in which every
// vertex follows one bone only.
class SkinnedMeshBoneWeightReducer : public engine::Behaviour {
public:
    void GenerateSkinnedMesh();

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::SkinnedMeshRenderer> _skinnedMeshRenderer;
    engine::Ref<engine::SkinnedMeshRenderer> _replaceSkinnedMeshRendererTarget;
};

} // namespace Game
