#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/fighters/Character.h"
#include "game/voxel/DestructedVoxelPartsInfo.h"
#include "game/voxel/DestructibleVoxelParts.h"

namespace Game {

// Holds torn-off parts until their interval is over, then sends each to a joint of the first
// other living fighter, which takes it into its body. Dormant unless the parts enable re-join.
class VoxelPartsPool : public engine::Behaviour {
public:
    // The fighters that may receive parts.
    void Initialize(const std::vector<Character*>& characters);
    void AddParts(Character* owner, DestructibleVoxelParts* parts);
    void EndedAdsorptionTimer(DestructibleVoxelParts* parts, Character* owner);

    const std::vector<DestructedVoxelPartsInfo>& DestructedVoxelPartsInfoList() const
    {
        return _destructedVoxelPartsInfoList;
    }

protected:
    void Update() override;

private:
    std::vector<DestructedVoxelPartsInfo> _destructedVoxelPartsInfoList;
    std::vector<engine::Ref<Character>> _existsCharacters;
};

} // namespace Game
