/*
 * Keeps the voxel objects of a body and runs bulk work over them: random thinning, a coordinate
 * look-up and their start call. The list holds references that may have gone empty, so each walk
 * tests a reference before using it. Thinning changes the list itself, so a grid built earlier
 * does not reflect it.
 */
#include "game/voxel/DestructibleVoxelGroup.h"

#include <cstddef>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

void DestructibleVoxelGroup::AddVoxel(DestructibleVoxel* voxel)
{
    _destructibleVoxels.emplace_back(voxel);
}

// Makes one draw for each voxel present at the start, and each draw above fillRate removes a
// randomly picked remaining voxel. With 10 voxels and a rate of 0.7 about 3 go, though the exact
// number varies. A NaN rate removes none, since the comparison is then false.
void DestructibleVoxelGroup::TrimByFillRate(float fillRate)
{
    const std::size_t draws = _destructibleVoxels.size();
    for (std::size_t i = 0; i < draws && !_destructibleVoxels.empty(); ++i) {
        if (!(fillRate < engine::Random::Value())) {
            continue;
        }
        const int count = static_cast<int>(_destructibleVoxels.size());
        const auto chosen = _destructibleVoxels.begin() + engine::Random::Range(0, count);
        // The object is destroyed while the iterator is still valid; the erase below ends its use.
        // An empty reference is simply dropped from the list.
        if (DestructibleVoxel* voxel = chosen->Get()) {
            engine::DestroyImmediate(voxel->GetGameObject());
        }
        _destructibleVoxels.erase(chosen);
    }
}

// The grid is a snapshot of plain pointers that own nothing: build it again after voxels are added
// or destroyed.
DestructibleVoxelGroup::VoxelGrid DestructibleVoxelGroup::BuildVoxelGrids() const
{
    VoxelGrid grid;
    for (const engine::Ref<DestructibleVoxel>& each : _destructibleVoxels) {
        DestructibleVoxel* voxel = each.Get();
        if (voxel == nullptr) {
            continue;
        }
        if (voxel->Voxel() == nullptr) {
            Utilities::LoggerProxy::LogError("[DestructibleVoxelGroup.BuildVoxelGrids] " +
                                             voxel->GetGameObject()->Name() + ": _voxel holds none; skipped");
            continue;
        }
        const Cubrit::CbInt3 coord = voxel->GridIndices();
        // emplace leaves an existing entry alone, so on a shared coordinate the voxel earlier in
        // the list wins.
        const auto [taken, added] = grid.emplace(coord, voxel);
        if (!added) {
            Utilities::LoggerProxy::LogError("[DestructibleVoxelGroup.BuildVoxelGrids] " +
                                             voxel->GetGameObject()->Name() + " and " +
                                             taken->second->GetGameObject()->Name() + " share " + coord.ToString() +
                                             "; the first is kept");
        }
    }
    return grid;
}

void DestructibleVoxelGroup::ManualStart(const DestructibleVoxelAttributes& attributes)
{
    for (const engine::Ref<DestructibleVoxel>& each : _destructibleVoxels) {
        if (DestructibleVoxel* voxel = each.Get()) {
            voxel->ManualStart(attributes);
        }
    }
}

void DestructibleVoxelGroup::Fields(engine::FieldVisitor& v)
{
    v.Field("_destructibleVoxels", _destructibleVoxels);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::DestructibleVoxelGroup);
