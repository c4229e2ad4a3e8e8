#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

// Draws a mesh whose vertices follow bones (transforms, hundreds of them if need be). Bone i
// places its vertices by its local-to-world matrix times the mesh's bind pose i; a vertex
// blends up to four bones by its bone weights. The result is in world space: the renderer's
// own transform plays no part. A zero bind pose, a bone that is unset or destroyed, or a bone
// index past the bones collapses the vertices on it, so their triangles vanish. Bind poses
// may be rewritten at any time; the matrices are taken every frame and skinned on the GPU
// ("Voxel/LitSkinned" reads them). Bounds are what the caller sets; they never follow the pose.
class SkinnedMeshRenderer : public Renderer {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
    // Takes the mesh's bounds as the local bounds.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    // The bone of each bind pose, in order; destroyed ones read null.
    std::vector<Transform*> Bones() const;
    void SetBones(const std::vector<Transform*>& bones);
    int BoneCount() const { return static_cast<int>(bones_.size()); }

    // What the local bounds are relative to: the renderer's own transform when none is set.
    Transform* RootBone() const { return rootBone_.Get(); }
    void SetRootBone(Transform* rootBone) { rootBone_ = rootBone; }

    const Bounds& LocalBounds() const { return localBounds_; }
    void SetLocalBounds(const Bounds& bounds);
    // World bounds, kept as given until local bounds are set again.
    void SetBounds(const Bounds& worldBounds) { worldBounds_ = worldBounds; }
    Bounds GetBounds() const override;

    const Mesh* RenderedMesh() const override { return mesh_.get(); }

    // For each bone, its local-to-world matrix times its bind pose; zero where either is missing.
    std::vector<Matrix4x4> SkinMatrices() const;

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<Ref<Transform>> bones_;
    Ref<Transform> rootBone_;
    Bounds localBounds_;
    std::optional<Bounds> worldBounds_;
};

} // namespace engine
