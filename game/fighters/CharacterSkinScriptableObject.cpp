/*
 * Looks up skins by id in one list and turns a found set into the data a fighter wears: head
 * prefab, shared base material, colours and face kind. BuildData finds the set and passes it to
 * BuildColoringData, which fills in derived or default colours where the set's manual flags are
 * off. Stepping to the next or previous skin and choosing a thumbnail read the same list and face
 * kind. Nothing here changes the catalogue except a field visitor.
 */
#include "game/fighters/CharacterSkinScriptableObject.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"
#include "game/utilities/LoggerProxy.h"
#include "game/voxel/DestructibleVoxelParticle.h"

namespace Game {

namespace {

using Utilities::LoggerProxy;

// Gradient time of the secondary colour's key, on a scale from 0 to 1.
constexpr float kSecondaryColorTime = 0.15f;

// The first match wins: a manual gradient overrides both body colours, and without a secondary
// colour the particles take the primary colour alone.
engine::MinMaxGradient DamageParticleStartColor(const CharacterSkinSet& set)
{
    if (set.ManualDamageParticleColorEnabled) {
        return engine::MinMaxGradient(set.DamageParticleColor);
    }
    if (!set.SecondaryColorEnabled) {
        return engine::MinMaxGradient(set.PrimaryColor);
    }
    // Fixed mode steps from colour to colour where a blend would mix them. The secondary colour
    // has its key at 0.15 and the primary at 1, and both alpha keys are 1, so the gradient stays
    // opaque throughout.
    engine::Gradient stepped;
    stepped.mode = engine::GradientMode::Fixed;
    stepped.SetKeys({{set.SecondaryColor, kSecondaryColorTime}, {set.PrimaryColor, 1.0f}},
                    {{1.0f, 0.0f}, {1.0f, 1.0f}});
    return engine::MinMaxGradient(stepped);
}

} // namespace

bool CharacterSkinScriptableObject::IsValidSkinId(const std::string& id) const
{
    return !id.empty() && std::any_of(_characterSkinSetList.begin(), _characterSkinSetList.end(),
                                      [&](const CharacterSkinSet& set) { return set.Id == id; });
}

// The pointer refers into the list itself, so it must not be kept across a change to the list. An
// unknown id gives null and an error in the log.
const CharacterSkinSet* CharacterSkinScriptableObject::GetCharacterSkinSet(const std::string& id) const
{
    for (const CharacterSkinSet& set : _characterSkinSetList) {
        if (set.Id == id) {
            return &set;
        }
    }
    LoggerProxy::LogError("Character skin set not found for id: " + id);
    return nullptr;
}

std::optional<CharacterSkinData> CharacterSkinScriptableObject::BuildData(const std::string& id) const
{
    const auto found = std::find_if(_characterSkinSetList.begin(), _characterSkinSetList.end(),
                                    [&](const CharacterSkinSet& set) { return set.Id == id; });
    if (found == _characterSkinSetList.end()) {
        LoggerProxy::LogWarning(
            "[CharacterSkinScriptableObject.BuildData] Character skin data not found for name: " + id);
        return std::nullopt;
    }
    // A missing head is only logged: the data is still built, so the caller can receive a null
    // HeadPrefab together with valid colours.
    if (!found->HeadPrefab) {
        LoggerProxy::LogError("[CharacterSkinScriptableObject.BuildData] skin \"" + id + "\": HeadPrefab is not set");
    }
    LoggerProxy::Log("[CharacterSkinScriptableObject.BuildData] id: " + id + ", head prefab: " +
                     (found->HeadPrefab ? found->HeadPrefab->Name() : std::string("none")));
    return CharacterSkinData(found->HeadPrefab, _baseMaterial, BuildColoringData(*found), _facialMode);
}

DestructibleVoxelColoringData CharacterSkinScriptableObject::BuildColoringData(const CharacterSkinSet& set) const
{
    // Without a manual emission colour the primary one is dimmed: at the default multiplier of
    // 0.3, a red channel of 0.8 gives 0.24.
    const engine::Color emission = set.ManualEmissionColorBaseEnabled
                                       ? set.EmissionColorBase
                                       : set.PrimaryColor * _autoConvertPrimaryToEmissionMultiplier;
    // One flag governs both inner colours. While it is off, the values stored in the set are
    // ignored in favour of the class defaults.
    const bool manualInner = set.ManualInnerColorEnabled;
    return DestructibleVoxelColoringData(
        set.PrimaryColor, emission, manualInner ? set.PrimaryInnerColor : CharacterSkinSet::DefaultPrimaryInnerColor,
        manualInner ? set.SecondaryInnerColor : CharacterSkinSet::DefaultSecondaryInnerColor,
        _destructibleVoxelParticle, true, DamageParticleStartColor(set));
}

std::optional<std::string> CharacterSkinScriptableObject::GetNextSkinName(const std::string& current) const
{
    return NeighbourName(current, 1);
}

std::optional<std::string> CharacterSkinScriptableObject::GetPrevSkinName(const std::string& current) const
{
    return NeighbourName(current, -1);
}

std::optional<std::string> CharacterSkinScriptableObject::NeighbourName(const std::string& current, int step) const
{
    const auto found = std::find_if(_characterSkinSetList.begin(), _characterSkinSetList.end(),
                                    [&](const CharacterSkinSet& set) { return set.Id == current; });
    if (found == _characterSkinSetList.end()) {
        LoggerProxy::LogError("Current skin name not found: " + current);
        return std::nullopt;
    }
    // Signed on purpose: the previous step makes index + step equal -1 at the first skin, which an
    // unsigned type would wrap to a huge number.
    const int count = static_cast<int>(_characterSkinSetList.size());
    const int index = static_cast<int>(found - _characterSkinSetList.begin());
    // Adding count keeps the left side of % from going negative. With 4 skins, going back from
    // index 0 gives (0 - 1 + 4) % 4 = 3, and going on from 3 gives 4 + 4 = 8, so 0. A list of one
    // skin returns itself.
    return _characterSkinSetList[static_cast<std::size_t>((index + step + count) % count)].Id;
}

std::shared_ptr<engine::Sprite> CharacterSkinScriptableObject::GetSkinThumbnail(const CharacterSkinSet& set) const
{
    using Mode = DestructibleVoxelProxyBlockHead::FacialMode;
    const std::shared_ptr<engine::Sprite>* own = nullptr;
    if (_facialMode == Mode::Plane) {
        own = &set.UnlockThumbnailPlaneFace;
    } else if (_facialMode == Mode::None) {
        own = &set.UnlockThumbnailNoFace;
    }
    // Falls back to the general thumbnail both for a face kind without a picture of its own and
    // for a set whose own picture is empty.
    return own != nullptr && *own ? *own : set.UnlockThumbnail;
}

void CharacterSkinScriptableObject::Fields(engine::FieldVisitor& v)
{
    v.Field("_baseMaterial", _baseMaterial);
    v.Field("_facialMode", _facialMode);
    v.Field("_destructibleVoxelParticle", _destructibleVoxelParticle);
    v.Field("_autoConvertPrimaryToEmissionMultiplier", _autoConvertPrimaryToEmissionMultiplier);
    v.Field("_characterSkinSetList", _characterSkinSetList);
}

} // namespace Game

PENMARROW_REGISTER_DATA_ASSET(Game::CharacterSkinScriptableObject);
