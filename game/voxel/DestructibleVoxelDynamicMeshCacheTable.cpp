/*
 * Hands out meshes one after another from a table, going back to the first after the last name.
 * Load checks the table and the cursor, lets LoadEntry turn the entry into a resource name and
 * load it, then moves the cursor on. The cursor is shared state of the asset, so callers using the
 * same table take turns on one sequence until Initialize sets it back to 0.
 */
#include "game/voxel/DestructibleVoxelDynamicMeshCacheTable.h"

#include "engine/assets/Resources.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

namespace {

const char* const kLoad = "[DestructibleVoxelDynamicMeshCacheTable.Load] ";

// The last segment of the path the asset was loaded by.
std::string NameOf(const engine::Mesh& mesh)
{
    // "GeneratedDynamicMeshes/body_01" gives "body_01"; a path without a slash is returned whole.
    const std::string path = engine::Resources::PathOf(mesh);
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::shared_ptr<engine::Mesh> DestructibleVoxelDynamicMeshCacheTable::Load()
{
    // This check also keeps the modulo below from dividing by zero.
    if (_generatedMeshNames.empty()) {
        Utilities::LoggerProxy::LogError(std::string(kLoad) + "_generatedMeshNames is empty");
        return nullptr;
    }
    // The sign is tested before the cast, which would turn -1 into a huge index. The cursor stays
    // where it is on this path.
    if (_currentIndex < 0 || static_cast<std::size_t>(_currentIndex) >= _generatedMeshes.size()) {
        Utilities::LoggerProxy::LogError(std::string(kLoad) + "_currentIndex " + std::to_string(_currentIndex) +
                                         " is past _generatedMeshes (" + std::to_string(_generatedMeshes.size()) +
                                         ")");
        return nullptr;
    }
    std::shared_ptr<engine::Mesh> mesh = LoadEntry(static_cast<std::size_t>(_currentIndex));
    // The cursor moves even when LoadEntry returned null, so one bad entry does not hold up the
    // next call. With 3 names, cursor 2 becomes (2 + 1) % 3 = 0.
    _currentIndex = static_cast<std::int32_t>((static_cast<std::size_t>(_currentIndex) + 1) %
                                              _generatedMeshNames.size());
    return mesh;
}

// The index must be below the mesh count, which Load has checked.
std::shared_ptr<engine::Mesh> DestructibleVoxelDynamicMeshCacheTable::LoadEntry(std::size_t index) const
{
    const std::string field = "_generatedMeshes[" + std::to_string(index) + "]";
    const engine::Mesh* entry = _generatedMeshes[index].get();
    const std::string name = entry != nullptr ? NameOf(*entry) : std::string();
    if (name.empty()) {
        Utilities::LoggerProxy::LogError(std::string(kLoad) + field + " names no resource; skipped");
        return nullptr;
    }
    std::shared_ptr<engine::Mesh> mesh = engine::Resources::Load<engine::Mesh>(RESOURCES_DIRECTORY + name);
    if (mesh == nullptr) {
        Utilities::LoggerProxy::LogError(std::string(kLoad) + field + ": no mesh " + RESOURCES_DIRECTORY + name +
                                         "; skipped");
    }
    return mesh;
}

void DestructibleVoxelDynamicMeshCacheTable::Fields(engine::FieldVisitor& v)
{
    v.Field("_meshDirectoryPath", _meshDirectoryPath);
    v.Field("_generatedMeshes", _generatedMeshes);
    v.Field("_generatedMeshNames", _generatedMeshNames);
    v.Field("_currentIndex", _currentIndex);
}

} // namespace Game

PENMARROW_REGISTER_DATA_ASSET(Game::DestructibleVoxelDynamicMeshCacheTable);
