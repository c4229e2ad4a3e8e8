/*
 * Checks that the cache table hands out its generated meshes in rotation, and that a request it
 * cannot serve gives null and a logged reason. The fixture redirects authored assets to a
 * temporary directory, writes cube meshes there and loads them back through Resources, so those
 * meshes have a resource behind them. The tests set the table's name list, mesh list and cursor
 * directly, which allows states where the lists disagree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AuthoredAssetsScope.h"
#include "engine/assets/MeshFile.h"
#include "engine/assets/Resources.h"
#include "engine/core/Mesh.h"
#include "engine/platform/TemporaryDirectory.h"
#include "engine/render/PrimitiveMesh.h"
#include "game/utilities/LogCapture.h"
#include "game/voxel/DestructibleVoxelDynamicMeshCacheTable.h"

using Game::DestructibleVoxelDynamicMeshCacheTable;

namespace {

class DestructibleVoxelDynamicMeshCacheTableTest : public ::testing::Test {
protected:
    // Must stay declared before scope, which takes its path: members are built in declaration
    // order and destroyed in reverse.
    TemporaryDirectory root;
    AuthoredAssetsScope scope{root.Path()};
    DestructibleVoxelDynamicMeshCacheTable table;

    // Writes a mesh under GeneratedDynamicMeshes/ and lists it in the table as loaded from there.
    std::shared_ptr<engine::Mesh> AddMesh(const std::string& name)
    {
        const std::filesystem::path folder = root.Path() / "Resources" / "GeneratedDynamicMeshes";
        std::filesystem::create_directories(folder);
        const std::vector<std::uint8_t> bytes = engine::MeshFile::Write(*engine::PrimitiveMesh::Cube());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load reads the file.
        std::ofstream(folder / (name + ".mesh"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::shared_ptr<engine::Mesh> mesh =
            engine::Resources::Load<engine::Mesh>(std::string("GeneratedDynamicMeshes/") + name);
        table._generatedMeshes.push_back(mesh);
        table._generatedMeshNames.push_back(name);
        return mesh;
    }
};

TEST_F(DestructibleVoxelDynamicMeshCacheTableTest, LoadHandsOutTheMeshesRoundRobinFromTheStart)
{
    const auto first = AddMesh("CacheTableFirst");
    const auto second = AddMesh("CacheTableSecond");
    ASSERT_NE(nullptr, first);
    // Starts on the second mesh, so getting the first one below proves that Initialize rewinds the
    // cursor. The third Load then wraps from index 1 back to 0.
    table._currentIndex = 1;
    table.Initialize();
    EXPECT_EQ(first, table.Load());
    EXPECT_EQ(second, table.Load());
    EXPECT_EQ(first, table.Load());
}

TEST_F(DestructibleVoxelDynamicMeshCacheTableTest, NothingToLoadGivesNoneAndSaysWhy)
{
    LogCapture log;
    EXPECT_EQ(nullptr, table.Load());
    table._generatedMeshNames = {"A", "B", "C"};
    table._generatedMeshes = {std::make_shared<engine::Mesh>()};
    // Index 2 is valid for the three names but not for the single mesh, so the mesh list has to be
    // checked separately.
    table._currentIndex = 2;
    EXPECT_EQ(nullptr, table.Load()) << "a cursor past the meshes";
    table._currentIndex = 0;
    EXPECT_EQ(nullptr, table.Load()) << "a mesh that was never loaded from a resource";
    // The failed Load at index 0 still moved the cursor on.
    EXPECT_EQ(1, table._currentIndex);
    ASSERT_EQ(3u, log.messages.size());
    EXPECT_NE(std::string::npos, log.messages[0].text.find("_generatedMeshNames is empty"));
    EXPECT_NE(std::string::npos, log.messages[1].text.find("_currentIndex 2 is past _generatedMeshes"));
    EXPECT_NE(std::string::npos, log.messages[2].text.find("_generatedMeshes[0] names no resource"));
}

} // namespace
