/*
 * Holds a voxel body's material, its base colour map and an optional copy of the skin's colouring
 * data, and is driven from outside through ManualUpdate. The inline members only store a flag,
 * drop the map or hand out the held pointers.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/voxel/DestructibleVoxelColoringData.h"

namespace Game {

// Pushes a skin's colours into a voxel body's material every frame.
class DestructibleVoxelMeshView : public engine::Behaviour {
public:
    void Initialize(const DestructibleVoxelColoringData& coloringData);
    // Without colouring data there is nothing to set up, so this overload leaves the state as it
    // was.
    void Initialize() {}
    void TryCacheMaterial(const std::shared_ptr<engine::Material>& material);
    void ManualUpdate();
    void SetOverrideColorMap(bool enabled) { _overrideColorMap = enabled; }
    void SetColor(std::string_view key, const engine::Color& color);
    void SetFloat(std::string_view key, float value);
    // Releases this view's share of the colour map only; the cached material stays held, so
    // CachedMaterial still returns it afterwards.
    void Dispose() { _baseColorMap.reset(); }

    const std::shared_ptr<engine::Material>& CachedMaterial() const { return _cachedMaterial; }
    const std::shared_ptr<engine::Texture>& BaseColorMap() const { return _baseColorMap; }

    void Fields(engine::FieldVisitor& v) override;

private:
    void CreateAndApplyColorMap(const DestructibleVoxelColoringData& coloringData);

    bool _overrideColorMap = false;
    std::shared_ptr<engine::Material> _cachedMaterial;
    std::int32_t _baseColorMapSize = 8;
    std::shared_ptr<engine::Texture> _baseColorMap;
    bool _isCachedMaterial = false;
    std::optional<DestructibleVoxelColoringData> _coloringData;
};

} // namespace Game
