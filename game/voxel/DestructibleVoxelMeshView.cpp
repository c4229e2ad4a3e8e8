/*
 * Colours a voxel body by writing a skin's colours into one cached material. Initialize stores a
 * copy of the colours and may build a plain texture from the base colour, while TryCacheMaterial
 * supplies the material. The two can come in either order, because ManualUpdate does nothing until
 * both are there and then writes everything again on each call.
 */
#include "game/voxel/DestructibleVoxelMeshView.h"

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void DestructibleVoxelMeshView::Initialize(const DestructibleVoxelColoringData& coloringData)
{
    _coloringData = coloringData;
    Dispose();
    CreateAndApplyColorMap(coloringData);
}

// Builds a square texture of one colour with alpha forced to 1; a size of 4 needs 16 pixels. With
// the override off no texture is made here.
void DestructibleVoxelMeshView::CreateAndApplyColorMap(const DestructibleVoxelColoringData& coloringData)
{
    if (!_overrideColorMap) {
        return;
    }
    auto map = std::make_shared<engine::Texture>(_baseColorMapSize, _baseColorMapSize);
    engine::Color color = coloringData.BaseColor;
    color.a = 1.0f;
    const std::vector<engine::Color> pixels(static_cast<std::size_t>(_baseColorMapSize * _baseColorMapSize), color);
    map->SetPixels(pixels);
    map->Apply();
    _baseColorMap = std::move(map);
}

// Passing the same material again changes nothing, and passing null stops the updates. Nothing is
// written until the next ManualUpdate.
void DestructibleVoxelMeshView::TryCacheMaterial(const std::shared_ptr<engine::Material>& material)
{
    if (!_isCachedMaterial || material != _cachedMaterial) {
        _cachedMaterial = material;
        _isCachedMaterial = true;
    }
}

void DestructibleVoxelMeshView::ManualUpdate()
{
    if (_cachedMaterial == nullptr || !_coloringData) {
        return;
    }
    engine::Material& material = *_cachedMaterial;
    material.SetColor("_BaseColor", _coloringData->BaseColor);
    // Without a generated map the material keeps the texture it has.
    if (_baseColorMap != nullptr) {
        material.SetTexture("_BaseColorMap", _baseColorMap);
    }
    material.SetColor("_EmissionColorBase", _coloringData->EmissionColorBase);
    material.SetColor("_PrimaryInnerColor", _coloringData->PrimaryInnerColor);
    material.SetColor("_SecondaryInnerColor", _coloringData->SecondaryInnerColor);
}

// Without a material the call is dropped and not repeated later. A value set for a key that
// ManualUpdate writes lasts only until its next run.
void DestructibleVoxelMeshView::SetColor(std::string_view key, const engine::Color& color)
{
    if (_cachedMaterial != nullptr) {
        _cachedMaterial->SetColor(key, color);
    }
}

void DestructibleVoxelMeshView::SetFloat(std::string_view key, float value)
{
    if (_cachedMaterial != nullptr) {
        _cachedMaterial->SetFloat(key, value);
    }
}

// Only the two texture options are visited; colours and material are supplied at run time.
void DestructibleVoxelMeshView::Fields(engine::FieldVisitor& v)
{
    v.Field("_overrideColorMap", _overrideColorMap);
    v.Field("_baseColorMapSize", _baseColorMapSize);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::DestructibleVoxelMeshView);
