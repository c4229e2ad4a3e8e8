/*
 * Builds a copy of a skinned mesh in which each vertex hangs on a single bone. GenerateSkinnedMesh
 * first checks both renderers, then copies the geometry, reduces the weights entry by entry and
 * hands the finished mesh to the target renderer last, so a failed check leaves the target as it
 * was. The source mesh is only read.
 */
#include "game/voxel/SkinnedMeshBoneWeightReducer.h"

#include <array>
#include <memory>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/TypeRegistry.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

namespace {

const char* const kGenerate = "[SkinnedMeshBoneWeightReducer.GenerateSkinnedMesh] ";

// The weights are left to the caller. The bind poses are copied unchanged because the reduced
// weights go on using the source's bone indices.
std::shared_ptr<engine::Mesh> CopyWithoutWeights(const engine::Mesh& source)
{
    auto copy = std::make_shared<engine::Mesh>();
    copy->SetVertices(source.Vertices());
    copy->SetNormals(source.Normals());
    copy->SetColors(source.Colors());
    copy->SetUv(source.Uv());
    copy->SetUv2(source.Uv2());
    copy->SetBindPoses(source.BindPoses());
    for (int subMesh = 0; subMesh < source.SubMeshCount(); ++subMesh) {
        copy->SetTriangles(source.GetTriangles(subMesh), subMesh);
    }
    copy->SetBounds(source.GetBounds());
    return copy;
}

// One influence: the heaviest of the four bones (the earlier slot on ties) in every slot, weight 1.
engine::BoneWeight Reduce(const engine::BoneWeight& weight)
{
    const std::array<int, 4> bones{weight.boneIndex0, weight.boneIndex1, weight.boneIndex2, weight.boneIndex3};
    const std::array<float, 4> weights{weight.weight0, weight.weight1, weight.weight2, weight.weight3};
    std::size_t heaviest = 0;
    for (std::size_t slot = 1; slot < weights.size(); ++slot) {
        // With weights 0.2, 0.5, 0.3, 0 slot 1 wins, and its bone then carries the whole vertex.
        if (weights[slot] > weights[heaviest]) {
            heaviest = slot;
        }
    }
    const int bone = bones[heaviest];
    // The three spare slots repeat the bone at weight 0, so they add nothing yet still hold an
    // index the source used.
    return engine::BoneWeight{bone, bone, bone, bone, 1.0f, 0.0f, 0.0f, 0.0f};
}

} // namespace

void SkinnedMeshBoneWeightReducer::GenerateSkinnedMesh()
{
    const engine::SkinnedMeshRenderer* source = _skinnedMeshRenderer.Get();
    engine::SkinnedMeshRenderer* target = _replaceSkinnedMeshRendererTarget.Get();
    // Null both for an unset renderer and for one without a mesh, so one message covers the two
    // cases.
    const engine::Mesh* sourceMesh = source != nullptr ? source->SharedMesh().get() : nullptr;
    // If both the source mesh and the target are missing, only the source is reported.
    if (sourceMesh == nullptr || target == nullptr) {
        Utilities::LoggerProxy::LogError(std::string(kGenerate) + GetGameObject()->Name() +
                                         (sourceMesh == nullptr ? ": _skinnedMeshRenderer holds no mesh"
                                                                : ": _replaceSkinnedMeshRendererTarget holds none"));
        return;
    }
    std::shared_ptr<engine::Mesh> mesh = CopyWithoutWeights(*sourceMesh);
    std::vector<engine::BoneWeight> weights;
    weights.reserve(sourceMesh->BoneWeights().size());
    // One entry out for each entry in, in the same order, so that every weight stays with its
    // vertex.
    for (const engine::BoneWeight& weight : sourceMesh->BoneWeights()) {
        weights.push_back(Reduce(weight));
    }
    Utilities::LoggerProxy::Log(std::string(kGenerate) + "bone weight length: " +
                                std::to_string(sourceMesh->VertexCount()));
    mesh->SetBoneWeights(std::move(weights));
    target->SetSharedMesh(std::move(mesh));
}

void SkinnedMeshBoneWeightReducer::Fields(engine::FieldVisitor& v)
{
    v.Field("_skinnedMeshRenderer", _skinnedMeshRenderer);
    v.Field("_replaceSkinnedMeshRendererTarget", _replaceSkinnedMeshRendererTarget);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::SkinnedMeshBoneWeightReducer);
