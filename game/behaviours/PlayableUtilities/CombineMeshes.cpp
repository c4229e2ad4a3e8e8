/*
 * Gathers the shared mesh and world matrix of the filters in the hierarchy, switches their objects
 * off, then builds one mesh from that list and gives it to the serialized filter.
 */
#include "game/behaviours/PlayableUtilities/CombineMeshes.h"

#include <memory>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshCombine.h"
#include "engine/render/MeshFilter.h"
#include "game/utilities/LoggerProxy.h"

namespace PlayableUtilities {

void CombineMeshes::Start()
{
    engine::MeshFilter* combined = _combinedMeshFilter.Get();
    if (combined == nullptr) {
        Utilities::LoggerProxy::LogError("[CombineMeshes.Start] " + Name() + ": _combinedMeshFilter is not set");
        return;
    }
    std::vector<engine::CombineInstance> instances;
    for (engine::MeshFilter* filter : GetComponentsInChildren<engine::MeshFilter>()) {
        // The matrix carries the child's world placement into the merged vertices, and the
        // destination's own transform is applied on top: with the destination moved to x = 5, a
        // vertex that stood at x = 2 would show at 7.
        instances.push_back({filter->SharedMesh(), 0, filter->GetTransform()->LocalToWorldMatrix()});
        // A destination filter inside this hierarchy would be collected and switched off here too,
        // so the merged mesh would not show.
        filter->GetGameObject()->SetActive(false);
    }
    auto mesh = std::make_shared<engine::Mesh>();
    engine::CombineMeshes(*mesh, instances);
    combined->SetSharedMesh(std::move(mesh));
}

void CombineMeshes::Fields(engine::FieldVisitor& v) { v.Field("_combinedMeshFilter", _combinedMeshFilter); }

} // namespace PlayableUtilities

PENMARROW_REGISTER_COMPONENT(PlayableUtilities::CombineMeshes);
