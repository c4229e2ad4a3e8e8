/*
 * Keeps a mesh, its bones and its bounds, and works out the skin matrices from the bones' current
 * transforms on every call. Setting the mesh resets the bounds, so custom bounds have to be set
 * after it.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Mesh.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh)
{
    mesh_ = std::move(mesh);
    SetLocalBounds(mesh_ != nullptr ? mesh_->GetBounds() : Bounds());
}

std::vector<Transform*> SkinnedMeshRenderer::Bones() const
{
    std::vector<Transform*> bones;
    bones.reserve(bones_.size());
    for (const Ref<Transform>& bone : bones_) {
        bones.push_back(bone.Get());
    }
    return bones;
}

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones)
{
    bones_.assign(bones.begin(), bones.end());
}

void SkinnedMeshRenderer::SetLocalBounds(const Bounds& bounds)
{
    localBounds_ = bounds;
    // Drops any world bounds given to SetBounds, so GetBounds goes back to deriving them from the
    // local ones.
    worldBounds_.reset();
}

Bounds SkinnedMeshRenderer::GetBounds() const
{
    if (worldBounds_) {
        return *worldBounds_;
    }
    const Transform* anchor = rootBone_.IsAlive() ? rootBone_.Get() : GetTransform();
    return WorldBounds(anchor->LocalToWorldMatrix(), localBounds_);
}

std::vector<Matrix4x4> SkinnedMeshRenderer::SkinMatrices() const
{
    // Starting at zero covers every gap: with 3 bones and 2 bind poses, the third matrix stays
    // zero.
    std::vector<Matrix4x4> matrices(bones_.size(), Matrix4x4::zero);
    if (mesh_ == nullptr) {
        return matrices;
    }
    const std::vector<Matrix4x4>& bindPoses = mesh_->BindPoses();
    for (std::size_t i = 0; i < bones_.size() && i < bindPoses.size(); ++i) {
        if (const Transform* bone = bones_[i].Get()) {
            matrices[i] = bone->LocalToWorldMatrix() * bindPoses[i];
        }
    }
    return matrices;
}

} // namespace engine

PENMARROW_REGISTER_COMPONENT(engine::SkinnedMeshRenderer);
