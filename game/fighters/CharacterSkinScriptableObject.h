#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "game/fighters/CharacterSkinData.h"
#include "game/fighters/CharacterSkinSet.h"

namespace Game {

class DestructibleVoxelParticle;

// The skin catalogue: every skin of the game by id, and what a fighter needs to wear one.
// Lookups compare ids exactly and take the first set with the id.
class CharacterSkinScriptableObject : public engine::DataAsset {
public:
    const std::vector<CharacterSkinSet>& CharacterSkinSetList() const { return _characterSkinSetList; }

    // False for an empty id, even when a set has one.
    bool IsValidSkinId(const std::string& id) const;
    const CharacterSkinSet* GetCharacterSkinSet(const std::string& id) const;
    std::optional<CharacterSkinData> BuildData(const std::string& id) const;
    DestructibleVoxelColoringData BuildColoringData(const CharacterSkinSet& set) const;
    // The neighbours in list order, wrapping; none for an id not in the list.
    std::optional<std::string> GetNextSkinName(const std::string& current) const;
    std::optional<std::string> GetPrevSkinName(const std::string& current) const;
    std::shared_ptr<engine::Sprite> GetSkinThumbnail(const CharacterSkinSet& set) const;

    void Fields(engine::FieldVisitor& v) override;

private:
    std::optional<std::string> NeighbourName(const std::string& current, int step) const;

    std::shared_ptr<engine::Material> _baseMaterial;
    DestructibleVoxelProxyBlockHead::FacialMode _facialMode = DestructibleVoxelProxyBlockHead::FacialMode::Default;
    std::shared_ptr<DestructibleVoxelParticle> _destructibleVoxelParticle;
    float _autoConvertPrimaryToEmissionMultiplier = 0.3f;
    std::vector<CharacterSkinSet> _characterSkinSetList;
};

} // namespace Game
