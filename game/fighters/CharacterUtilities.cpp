/*
 * Answers which fighter is nearest, which one a drawn weapon line points at, and which fighter a
 * hit body part belongs to. The distance queries scan the given list once and compare spine
 * positions, using infinity for fighters that should lose. The line query instead lets points of
 * the line vote for their nearest fighter. The ownership queries climb from a part or joint
 * through its mesh to the fighter. No state is kept between calls, and own must not be null in the
 * queries that take it.
 */
#include "game/fighters/CharacterUtilities.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/behaviours/LineMover.h"
#include "game/fighters/CharacterBase.h"
#include "game/utilities/ComponentUtilities.h"
#include "game/utilities/LoggerProxy.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "game/voxel/DestructibleVoxelBone.h"
#include "game/voxel/DestructibleVoxelParts.h"
#include "game/voxel/DestructibleVoxelSkinnedMesh.h"

namespace Game {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The entry with the least value; the first one keeps a tie, also when all are infinite.
template <class Value>
CharacterBase* MinBy(const CharacterUtilities::CharacterList& characters, Value value)
{
    CharacterBase* best = nullptr;
    float bestValue = kInfinity;
    for (CharacterBase* character : characters) {
        if (character == nullptr) {
            continue;
        }
        const float each = value(*character);
        // The null test lets the first fighter in even at infinity, since infinity < infinity is
        // false and nothing would otherwise be chosen.
        if (best == nullptr || each < bestValue) {
            best = character;
            bestValue = each;
        }
    }
    return best;
}

float SpineDistance(const CharacterBase& a, const CharacterBase& b)
{
    return engine::Vector3::Distance(a.SpinePosition(), b.SpinePosition());
}

} // namespace

CharacterBase* CharacterUtilities::FindNearestCharacter(const CharacterBase* own, const CharacterList& characters)
{
    CharacterBase* nearest = nullptr;
    float nearestDistance = kInfinity;
    for (CharacterBase* character : characters) {
        // Null is tested first because the later tests dereference the pointer. Unlike
        // GetNearestCharacter, unsuitable fighters are left out altogether, so the result can be
        // null with a full list.
        if (character == nullptr || character == own || character->IsDead() ||
            character->SideType() == own->SideType()) {
            continue;
        }
        const float distance = SpineDistance(*own, *character);
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = character;
            nearestDistance = distance;
        }
    }
    return nearest;
}

CharacterBase* CharacterUtilities::GetNearestCharacter(const CharacterBase* own, const CharacterList& characters)
{
    // Excluded fighters are ranked last, not removed. A caller can therefore get own or a dead
    // fighter back when no living other one exists, and must check for that.
    return MinBy(characters, [own](const CharacterBase& character) {
        if (&character == own || own->IsDead() || character.IsDead()) {
            return kInfinity;
        }
        return SpineDistance(*own, character);
    });
}

float CharacterUtilities::GetNearestCharacterDistance(const CharacterBase* own, const CharacterList& characters)
{
    const CharacterBase* nearest = GetNearestCharacter(own, characters);
    // The distance is measured again from the positions, so when the winner is own the result is
    // 0, and a dead winner gives its real distance, not infinity.
    return nearest != nullptr ? SpineDistance(*own, *nearest) : kInfinity;
}

CharacterBase* CharacterUtilities::GetNearestCharacterOnLine(const CharacterBase* own,
                                                             const CharacterList& characters, int skipCount)
{
    if (characters.empty()) {
        Utilities::LoggerProxy::LogError("[CharacterBase.GetNearestCharacterOnLine] characters is empty");
        return nullptr;
    }
    // A single entry is returned as it stands, without testing whether it is own, dead or null,
    // and without reading the weapon line.
    if (characters.size() == 1) {
        return characters.front();
    }
    CharacterList candidates;
    for (CharacterBase* character : characters) {
        if (character != nullptr && character != own) {
            candidates.push_back(character);
        }
    }
    const std::vector<engine::Vector3> points = own->WeaponLineMover()->Positions();
    int voters = static_cast<int>(points.size());
    if (skipCount != 0) {
        // Rounding down keeps every index inside the line for a positive skip count. With 10
        // points and a skip count of 2, 10 / 3 = 3 points vote, at indices 0, 3 and 6; the last
        // point is not asked.
        voters = static_cast<int>(points.size()) / (std::max(skipCount, 1) + 1);
    }
    std::vector<int> votes(candidates.size(), 0);
    for (int k = 0; k < voters; ++k) {
        // A skip count below -1 would step backwards out of the line.
        const int index = k * (skipCount + 1);
        if (index < 0) {
            continue;
        }
        const engine::Vector3& point = points[static_cast<std::size_t>(index)];
        std::size_t nearest = 0;
        float nearestDistance = kInfinity;
        // The dead count as infinitely far, so they get a vote only when all candidates are dead,
        // and then it goes to the first one.
        for (std::size_t each = 0; each < candidates.size(); ++each) {
            const float distance = candidates[each]->IsDead()
                                       ? kInfinity
                                       : engine::Vector3::Distance(point, candidates[each]->SpinePosition());
            if (each == 0 || distance < nearestDistance) {
                nearest = each;
                nearestDistance = distance;
            }
        }
        // The list may have held nothing but own and nulls; votes is then empty and must not be
        // indexed.
        if (!candidates.empty()) {
            ++votes[nearest];
        }
    }
    CharacterBase* winner = nullptr;
    int winnerVotes = -1;
    for (std::size_t each = 0; each < candidates.size(); ++each) {
        // Starting from -1 lets a fighter without votes win, so an empty line yields the last
        // candidate. With votes 2, 3, 3 the third fighter wins, because an equal count replaces
        // the earlier winner.
        if (votes[each] >= winnerVotes) {
            winner = candidates[each];
            winnerVotes = votes[each];
        }
    }
    return winner;
}

// Each link is tested before the next is followed, so a missing mesh or parent gives null. The
// depth is fixed: moving the mesh to another level of the hierarchy breaks this lookup.
CharacterBase* CharacterUtilities::GetCharacterBaseByVoxelParts(const DestructibleVoxelParts* parts)
{
    const DestructibleVoxelMesh* mesh = parts != nullptr ? parts->OwnerDestructibleVoxelMesh() : nullptr;
    const engine::Transform* parent = mesh != nullptr ? mesh->GetTransform()->Parent() : nullptr;
    const engine::Transform* grandparent = parent != nullptr ? parent->Parent() : nullptr;
    return grandparent != nullptr ? grandparent->GetGameObject()->GetComponent<CharacterBase>() : nullptr;
}

bool CharacterUtilities::TryGetCharacterBaseByActiveRagdollJoint(const ActiveRagdoll::ActiveRagdollJoint* joint,
                                                                 CharacterBase*& characterBase)
{
    // Cleared first so that a false result never leaves the caller's old pointer in place.
    characterBase = nullptr;
    const DestructibleVoxelBone* bone = joint != nullptr ? joint->DestructibleVoxelBone() : nullptr;
    const DestructibleVoxelSkinnedMesh* mesh = bone != nullptr ? bone->OwnerDestructibleVoxelSkinnedMesh() : nullptr;
    if (mesh == nullptr) {
        return false;
    }
    // This search climbs the parents and does not depend on a fixed depth, unlike the lookup by
    // voxel parts.
    characterBase = Utilities::ComponentUtilities::FindInParents<CharacterBase>(mesh->GetTransform());
    return characterBase != nullptr;
}

} // namespace Game
