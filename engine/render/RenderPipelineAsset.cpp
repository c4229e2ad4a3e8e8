/*
 * Passes the asset's settings to a field visitor under string names, which must match the keys
 * used in presets, and registers the type so that it can be a data asset.
 */
#include "engine/render/RenderPipelineAsset.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RenderPipelineAsset::Fields(FieldVisitor& v)
{
    v.Field("name", name);
    v.Field("renderScale", renderScale);
    v.Field("msaaSampleCount", msaaSampleCount);
    v.Field("shadowDistance", shadowDistance);
    v.Field("shadowCascadeCount", shadowCascadeCount);
    v.Field("mainLightShadowmapResolution", mainLightShadowmapResolution);
    v.Field("supportsCameraOpaqueTexture", supportsCameraOpaqueTexture);
}

} // namespace engine

PENMARROW_REGISTER_DATA_ASSET(engine::RenderPipelineAsset);
