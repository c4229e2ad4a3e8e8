/*
 * Keeps parts and their owners in a waiting list, polls each part's timer on every Update and,
 * when it ends, tries to send the part to a joint of another fighter. An entry gets one try and
 * leaves the list whether or not a receiver was found. Without a prior Initialize there are no
 * receivers.
 */
#include "game/voxel/VoxelPartsPool.h"

#include "engine/core/TypeRegistry.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollController.h"
#include "game/voxel/DestructibleVoxelRagdoll.h"
#include "game/voxel/DestructibleVoxelSkinnedMesh.h"

namespace Game {

void VoxelPartsPool::Initialize(const std::vector<Character*>& characters)
{
    // Replaces any earlier list. The order matters, as the search for a receiver takes the first
    // match.
    _existsCharacters.assign(characters.begin(), characters.end());
}

void VoxelPartsPool::AddParts(Character* owner, DestructibleVoxelParts* parts)
{
    _destructedVoxelPartsInfoList.push_back({parts, owner});
    parts->StartBeginAdsorptionIntervalTimer();
}

void VoxelPartsPool::Update()
{
    // Runs backwards, so erasing entry i moves only entries already visited.
    for (std::size_t i = _destructedVoxelPartsInfoList.size(); i-- > 0;) {
        const DestructedVoxelPartsInfo info = _destructedVoxelPartsInfoList[i];
        DestructibleVoxelParts* parts = info.VoxelParts.Get();
        if (parts != nullptr && !parts->ManualUpdateAdsorptionIntervalTimer()) {
            continue;
        }
        // A part destroyed while it waits is only dropped.
        if (parts != nullptr) {
            EndedAdsorptionTimer(parts, info.OwnerCharacter.Get());
        }
        _destructedVoxelPartsInfoList.erase(_destructedVoxelPartsInfoList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void VoxelPartsPool::EndedAdsorptionTimer(DestructibleVoxelParts* parts, Character* owner)
{
    parts->StopBeginAdsorptionIntervalTimer();
    Character* receiver = nullptr;
    for (const engine::Ref<Character>& each : _existsCharacters) {
        // The search ends at the first entry that is not the owner. Whether that fighter lives is
        // checked only afterwards, and a dead one is not passed over for the next.
        if (each.Get() != owner) {
            receiver = each.Get();
            break;
        }
    }
    if (receiver == nullptr) {
        return;
    }
    DestructibleVoxelSkinnedMesh* body = receiver->ControlDestructibleVoxelSkinnedMesh();
    if (body->IsDead()) {
        return;
    }
    // None when every joint is broken: the part then stays where it lies.
    ActiveRagdoll::ActiveRagdollJoint* joint =
        receiver->ControlDestructibleVoxelRagdoll()->ActiveRagdollController()->PickAliveJoint();
    if (joint != nullptr) {
        parts->StartAdsorptionJoint(body, joint);
    }
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::VoxelPartsPool);
