#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Mesh.h"

namespace Game {

// Pre-generated body meshes, handed out round robin.
class DestructibleVoxelDynamicMeshCacheTable : public engine::DataAsset {
public:
    static constexpr const char* RESOURCES_DIRECTORY = "GeneratedDynamicMeshes/";

    void Initialize() { _currentIndex = 0; }
    // The mesh at the cursor, loaded again by its name below RESOURCES_DIRECTORY; the cursor
    // moves on modulo the name count. None, logged, for an empty name list, a cursor past
    // the meshes or an entry that names no resource.
    std::shared_ptr<engine::Mesh> Load();

    void Fields(engine::FieldVisitor& v) override;

    std::string _meshDirectoryPath;
    std::vector<std::shared_ptr<engine::Mesh>> _generatedMeshes;
    std::vector<std::string> _generatedMeshNames;
    std::int32_t _currentIndex = 0;

private:
    std::shared_ptr<engine::Mesh> LoadEntry(std::size_t index) const;
};

} // namespace Game
