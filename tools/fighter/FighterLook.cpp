/*
 * Writes the palette, tint, materials and debris effect that fighters of every skin share. The
 * order in WriteFighterLook follows the references: the two small pictures come first, the
 * materials load them, and the debris template loads its material in turn. Nothing is handed from
 * step to step except through asset paths, so a path changed in one step has to be changed in the
 * next.
 */
#include "tools/fighter/FighterLook.h"

#include <cmath>

#include "engine/core/Destroy.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Texture.h"
#include "game/voxel/DestructibleVoxelParticle.h"
#include "tools/fighter/FighterAssets.h"

namespace fighters {

namespace {

// Greys from the lit skin to the shaded feet; the skin colour multiplies them.
constexpr float kPaletteGreys[kPaletteTexels] = {1.0f, 0.72f, 0.55f, 0.4f};

// Lays the greys out in a strip one texel high, rounded to the nearest byte: 255, 184, 140 and
// 102. Texel i sits at column i, which is the place PaletteU(i) points to; for texel 1 that is
// 0.375.
void WritePalette(FighterAssets& assets)
{
    engine::Image palette(kPaletteTexels, 1);
    for (int i = 0; i < kPaletteTexels; ++i) {
        const auto grey = static_cast<std::uint8_t>(std::lround(kPaletteGreys[i] * 255.0f));
        palette.Set(i, 0, {grey, grey, grey, 255});
    }
    assets.WritePng("Materials/VoxelPalette", palette);
}

// The line shader multiplies its strip's colours by this one texel: the trail at 0.6 alpha.
void WriteTrailTint(FighterAssets& assets)
{
    constexpr float kTrailAlpha = 0.6f;
    engine::Image tint(1, 1);
    // Rounding 0.6 * 255 gives an alpha of 153. White leaves the strip's own colours unchanged, so
    // only their opacity drops.
    tint.Set(0, 0, {255, 255, 255, static_cast<std::uint8_t>(std::lround(kTrailAlpha * 255.0f))});
    assets.WritePng("Materials/VoxelTrailTint", tint);
}

void WriteMaterials(FighterAssets& assets)
{
    auto body = std::make_shared<engine::Material>("Voxel/Body");
    // White is neutral under multiplication, so the greys of the palette come through as they are.
    body->SetColor("_BaseColor", engine::Color::white);
    body->SetTexture("_BaseColorMap", std::static_pointer_cast<engine::Texture>(
                                          assets.Load("Materials/VoxelPalette", typeid(engine::Texture))));
    assets.WriteMaterial("Materials/VoxelBody", body);
    assets.WriteMaterial("Materials/VoxelPart", std::make_shared<engine::Material>("Voxel/Part"));
    auto trail = std::make_shared<engine::Material>("Lines/Unlit");
    trail->SetTexture("_MainTex", assets.Get<engine::Texture>("Materials/VoxelTrailTint"));
    // The tint's alpha needs the transparent queue to blend, and with culling off the flat strip
    // shows from both sides.
    trail->renderQueue = engine::RenderQueue::Transparent;
    trail->cullMode = engine::CullMode::Off;
    assets.WriteMaterial("Materials/VoxelTrail", trail);
    assets.WriteMaterial("Materials/VoxelDebris", std::make_shared<engine::Material>("Particles/Unlit"));
}

// A short burst of small cubes that fall, emitted only when a body asks.
void WriteDebris(FighterAssets& assets)
{
    // The cube is written first because the renderer below loads it by path.
    assets.WriteMesh("Effects/VoxelDebrisCube", engine::PrimitiveMesh::Cube());
    engine::GameObject* root = engine::GameObject::Create("VoxelDebris");
    // The root is inactive before any component is added and stays so for the whole assembly.
    root->SetActive(false);
    auto* system = root->AddComponent<engine::ParticleSystem>();
    system->main.duration = 0.8f;
    system->main.loop = false;
    system->main.startLifetime = 0.8f;
    system->main.startSpeed = engine::MinMaxCurve(2.0f, 5.0f);
    system->main.startSize = engine::MinMaxCurve(0.06f, 0.1f);
    system->main.gravityModifier = 2.0f;
    // With 8 cubes per request, 64 leaves room for eight bursts alive at once within the 0.8
    // second lifetime.
    system->main.maxParticles = 64;
    system->main.playOnAwake = false;
    // In world space, cubes already in flight keep their own path when the emitter moves on.
    system->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // A zero rate and no bursts mean the system emits nothing by itself; cubes come from the count
    // set on the particle component below.
    system->emission.rateOverTime = 0.0f;
    system->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    auto* renderer = root->AddComponent<engine::ParticleSystemRenderer>();
    renderer->renderMode = engine::ParticleSystemRenderMode::Mesh;
    renderer->mesh = std::static_pointer_cast<engine::Mesh>(assets.Load("Effects/VoxelDebrisCube", typeid(engine::Mesh)));
    renderer->SetSharedMaterial(
        std::static_pointer_cast<engine::Material>(assets.Load("Materials/VoxelDebris", typeid(engine::Material))));
    auto* particle = root->AddComponent<Game::DestructibleVoxelParticle>();
    engine::FieldList(*particle).Get<std::int32_t>("_emitCount") = 8;
    assets.WriteTemplate("Effects/VoxelDebris", *root);
    engine::DestroyImmediate(root);
}

} // namespace

void WriteFighterLook(FighterAssets& assets)
{
    WritePalette(assets);
    WriteTrailTint(assets);
    WriteMaterials(assets);
    WriteDebris(assets);
}

} // namespace fighters
