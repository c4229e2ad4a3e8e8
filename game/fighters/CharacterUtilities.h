#pragma once

#include <vector>

namespace ActiveRagdoll {
class ActiveRagdollJoint;
}

namespace Game {

class CharacterBase;
class DestructibleVoxelParts;

// Queries over the fighters of a level; distances are between spine positions. Null entries
// of a list are passed over.
class CharacterUtilities {
public:
    using CharacterList = std::vector<CharacterBase*>;

    // The nearest living fighter of another side; the earlier one on a tie.
    static CharacterBase* FindNearestCharacter(const CharacterBase* own, const CharacterList& characters);
    // The smallest distance wins, counting own, every fighter when own is dead, and the dead
    // as infinitely far; the first fighter wins ties, so only an empty list gives none.
    static CharacterBase* GetNearestCharacter(const CharacterBase* own, const CharacterList& characters);
    // Infinity without a nearest fighter.
    static float GetNearestCharacterDistance(const CharacterBase* own, const CharacterList& characters);
    // The other fighter most points of own's weapon line are nearest to; every (skipCount + 1)-th
    // point votes, the later fighter wins a tie.
    static CharacterBase* GetNearestCharacterOnLine(const CharacterBase* own, const CharacterList& characters,
                                                    int skipCount);
    // The fighter on the object two levels above the part's voxel mesh.
    static CharacterBase* GetCharacterBaseByVoxelParts(const DestructibleVoxelParts* parts);
    static bool TryGetCharacterBaseByActiveRagdollJoint(const ActiveRagdoll::ActiveRagdollJoint* joint,
                                                        CharacterBase*& characterBase);
};

} // namespace Game
