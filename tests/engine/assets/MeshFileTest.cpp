/*
 * Checks the binary mesh format by writing meshes to bytes, reading them back and comparing field
 * by field. One rich mesh serves all the tests: it makes the round trip, it is the good file that
 * the damaged cases start from, and it is stored as a resource. The direct reader throws
 * ContentError for bad bytes, while Resources turns the same failure into null and one logged
 * error.
 */
#include "engine/assets/MeshFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TemporaryAssetsRoot.h"
#include "engine/core/ContentError.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Mesh.h"

namespace engine {
namespace {

// The name given to the reader for its error messages. The direct tests pass bytes and open no
// such file.
constexpr const char* source = "Resources/Meshes/Arm.mesh";

// Every attribute the format holds, two sub-meshes and bounds of its own.
std::shared_ptr<Mesh> SkinnedQuad()
{
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, -0.5f}});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0.6f, -0.8f}, {0, 0, -1}});
    mesh->SetColors({Color::red, Color::green, Color::blue, Color(0.1f, 0.2f, 0.3f, 0.4f)});
    mesh->SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->SetUv2({{0.5f, 0}, {1, 0.25f}, {1, 1}, {0, 0.125f}});
    mesh->SetBoneWeights(
        {{0, 1, 0, 0, 0.75f, 0.25f, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0}, {}, {1, 0, 2, 3, 0.5f, 0.5f, 0, 0}});
    // The two changed elements lie off the diagonal and have no equal across it, so a matrix read
    // with rows and columns swapped would differ.
    Matrix4x4 moved = Matrix4x4::identity;
    moved(0, 3) = 2;
    moved(2, 1) = -0.5f;
    mesh->SetBindPoses({Matrix4x4::identity, moved});
    mesh->SetTriangles({0, 1, 2}, 0);
    mesh->SetTriangles({0, 2, 3, 3, 2, 1}, 1);
    // Wider than the vertices, which span 0 to 1 in x and y. Bounds recomputed from the vertices
    // on reading would therefore not match.
    mesh->SetBounds(Bounds({0.5f, 0.5f, 0}, {4, 4, 4}));
    return mesh;
}

// Floats are compared exactly, since the format must return the same values and not close ones.
// The sizes are asserted before the loops that index both meshes; a failed assertion leaves this
// helper, but the calling test goes on.
void ExpectSameMesh(const Mesh& expected, const Mesh& actual)
{
    EXPECT_EQ(expected.Vertices(), actual.Vertices());
    EXPECT_EQ(expected.Normals(), actual.Normals());
    EXPECT_EQ(expected.Colors(), actual.Colors());
    EXPECT_EQ(expected.Uv(), actual.Uv());
    EXPECT_EQ(expected.Uv2(), actual.Uv2());
    ASSERT_EQ(expected.BoneWeights().size(), actual.BoneWeights().size());
    for (std::size_t i = 0; i < expected.BoneWeights().size(); ++i) {
        const BoneWeight& a = expected.BoneWeights()[i];
        const BoneWeight& b = actual.BoneWeights()[i];
        EXPECT_TRUE(a.boneIndex0 == b.boneIndex0 && a.boneIndex1 == b.boneIndex1 && a.boneIndex2 == b.boneIndex2 &&
                    a.boneIndex3 == b.boneIndex3 && a.weight0 == b.weight0 && a.weight1 == b.weight1 &&
                    a.weight2 == b.weight2 && a.weight3 == b.weight3)
            << "bone weight " << i;
    }
    EXPECT_EQ(expected.BindPoses(), actual.BindPoses());
    ASSERT_EQ(expected.SubMeshCount(), actual.SubMeshCount());
    for (int subMesh = 0; subMesh < expected.SubMeshCount(); ++subMesh) {
        EXPECT_EQ(expected.GetTriangles(subMesh), actual.GetTriangles(subMesh));
    }
    EXPECT_EQ(expected.GetBounds().center, actual.GetBounds().center);
    EXPECT_EQ(expected.GetBounds().extents, actual.GetBounds().extents);
}

// Overwrites four bytes with the value, lowest byte first: 2 becomes 02 00 00 00. Positions are
// checked by at(), which throws if the word would run past the end.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

} // namespace

TEST(MeshFileTest, EveryAttributeReadsBackAsWritten)
{
    const auto mesh = SkinnedQuad();
    const std::vector<std::uint8_t> bytes = MeshFile::Write(*mesh);
    ExpectSameMesh(*mesh, *MeshFile::Read(bytes, source));
    // Writing the mesh that was read gives identical bytes, so nothing is lost or reordered on the
    // way.
    EXPECT_EQ(bytes, MeshFile::Write(*MeshFile::Read(bytes, source)));

    // A mesh with nothing set is a valid file too, not an error.
    const Mesh bare;
    EXPECT_EQ(0, MeshFile::Read(MeshFile::Write(bare), source)->VertexCount());
}

TEST(MeshFileTest, BadFilesAreErrorsNamingTheFile)
{
    const std::vector<std::uint8_t> good = MeshFile::Write(*SkinnedQuad());
    // Header words: magic 0, version 4, vertices 8, attributes 12, bind poses 16, sub-meshes 20,
    // then the index counts at 24 and 28.
    struct Case {
        const char* name;
        // Damages a copy of the good file in place.
        std::function<void(std::vector<std::uint8_t>&)> spoil;
        const char* message;
    };
    // The good file has 4 vertices and index counts of 3 and 6, with the indices at its end, so
    // the last four bytes are the last index. There 4 is the first value out of range, and
    // 0xFFFFFFFF is read as -1. The value 31 sets the five low attribute bits and 64 adds one the
    // reader does not know. Counts of 2 and 7 still add up to 9, so the size check passes and the
    // rule of three must catch them.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "claim more than the file's 0 bytes"},
        {"truncated", [](auto& b) { b.pop_back(); }, "claim more than"},
        {"trailing bytes", [](auto& b) { b.push_back(0); }, "1 bytes past the mesh's end"},
        {"bad magic", [](auto& b) { b[0] = 'X'; }, "bad magic"},
        {"newer version", [](auto& b) { PutU32(b, 4, 2); }, "version is 2"},
        {"huge vertex count", [](auto& b) { PutU32(b, 8, 0xFFFFFFFFu); }, "claim more than"},
        {"huge bind pose count", [](auto& b) { PutU32(b, 16, 0x7FFFFFFFu); }, "claim more than"},
        {"huge sub-mesh count", [](auto& b) { PutU32(b, 20, 0xFFFFFFFFu); }, "claim more than"},
        {"huge index count", [](auto& b) { PutU32(b, 24, 0xFFFFFFFFu); }, "claim more than"},
        {"unknown attribute", [](auto& b) { PutU32(b, 12, 64 | 31); }, "unknown vertex attributes"},
        {"index past the vertices", [](auto& b) { PutU32(b, b.size() - 4, 4); }, "names vertex 4 of 4"},
        {"negative index", [](auto& b) { PutU32(b, b.size() - 4, 0xFFFFFFFFu); }, "names vertex -1 of 4"},
        // Two of the next sub-mesh's six indices moved into the first: the size still fits.
        {"indices not in threes", [](auto& b) { PutU32(b, 24, 2); PutU32(b, 28, 7); }, "not a multiple of three"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        c.spoil(bytes);
        try {
            MeshFile::Read(bytes, source);
            // Reached only if the read did not throw. An exception other than ContentError, such
            // as a failed allocation for a huge count, is not caught below and fails the test as
            // well.
            ADD_FAILURE() << c.name << ": read";
        } catch (const ContentError& error) {
            const std::string message = error.what();
            EXPECT_TRUE(message.starts_with(source)) << c.name << ": " << message;
            EXPECT_NE(std::string::npos, message.find(c.message)) << c.name << ": " << message;
        }
    }
}

TEST(MeshFileTest, MeshResourcesLoadByPathAndABadOneIsALoggedError)
{
    test::LogCapture log;
    TemporaryAssetsRoot root(std::filesystem::path(PENMARROW_TESTS_DIR) / "engine/assets/held-fixtures");
    const auto mesh = SkinnedQuad();
    root.Write("Resources/Meshes/Arm.mesh", MeshFile::Write(*mesh));
    // The file stops after the first byte of the version, inside the header.
    root.Write("Resources/Meshes/Broken.mesh", std::vector<std::uint8_t>{'P', 'M', 'S', 'H', 1});

    const auto loaded = Resources::Load<Mesh>("Meshes/Arm");
    ASSERT_NE(nullptr, loaded);
    ExpectSameMesh(*mesh, *loaded);
    EXPECT_EQ("Meshes/Arm", Resources::PathOf(*loaded));
    EXPECT_TRUE(log.errors.empty());

    EXPECT_EQ(nullptr, Resources::Load<Mesh>("Meshes/Broken"));
    // Exactly one error, so the good mesh loaded before it logged nothing and the failure is
    // reported once.
    ASSERT_EQ(1u, log.errors.size());
    EXPECT_NE(std::string::npos, log.errors[0].find("Resources/Meshes/Broken.mesh")) << log.errors[0];
}

} // namespace engine
