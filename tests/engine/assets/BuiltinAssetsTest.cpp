/*
 * Checks that the engine's own meshes and shaders load through Resources by path and that the path
 * can be found again from the loaded object. The first test asks Resources directly, then asks for
 * a wrong type and a missing shader. The second goes through a template: component fields are read
 * from JSON, compared with the cached objects and written back as the same paths.
 */
#include "engine/assets/BuiltinAssets.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Json.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Mesh.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Shader.h"

namespace engine {

TEST(BuiltinAssetsTest, PrimitivesAndShadersLoadByPathAndAreKnownByIt)
{
    const struct {
        const char* path;
        // The expected vertex count, or 0 to leave the count unchecked, as for the sphere. The
        // cube's 24 is 4 vertices for each of 6 faces.
        int vertices;
    } primitives[] = {{"Builtin/Cube", 24}, {"Builtin/Quad", 4}, {"Builtin/Sphere", 0}};
    for (const auto& primitive : primitives) {
        const auto mesh = Resources::Load<Mesh>(primitive.path);
        ASSERT_NE(nullptr, mesh) << primitive.path;
        EXPECT_EQ(mesh, Resources::Load<Mesh>(primitive.path));
        if (primitive.vertices > 0) {
            EXPECT_EQ(primitive.vertices, mesh->VertexCount());
        }
        EXPECT_EQ(primitive.path, Resources::PathOf(*mesh));
    }
    EXPECT_EQ(Shader::Find("Unlit/Color"), Resources::Load<Shader>("Shaders/Unlit/Color"));
    EXPECT_EQ("Shaders/Voxel/Lit", Resources::PathOf(*Shader::Find("Voxel/Lit")));

    test::LogCapture log;
    EXPECT_EQ(nullptr, Resources::Load<Material>("Builtin/Cube"));
    EXPECT_EQ(nullptr, Resources::Load<Shader>("Shaders/No/Such"));
    // A lower bound, so a failed load may log more than one error.
    EXPECT_LE(2u, log.errors.size());
}

class BuiltinAssetFieldsTest : public scene_test::SceneTest {};

TEST_F(BuiltinAssetFieldsTest, EngineComponentsHoldBuiltinMeshesAndWriteTheirPathsBack)
{
    constexpr const char* source = "Props/Shapes.json";
    const auto prototype = Template::Read(R"({"name": "Shapes", "components": [
        {"type": "engine::MeshFilter", "mesh": {"asset": "Builtin/Quad"}},
        {"type": "engine::MeshCollider", "mesh": {"asset": "Builtin/Cube"}, "convex": true}]})",
                                          source, &Resources::Assets());
    const GameObject& root = prototype->Root();
    EXPECT_EQ(Resources::Load<Mesh>("Builtin/Quad"), root.GetComponent<MeshFilter>()->SharedMesh());
    EXPECT_EQ(Resources::Load<Mesh>("Builtin/Cube"), root.GetComponent<MeshCollider>()->SharedMesh());

    const Json written = Json::parse(Template::Write(root, source, &Resources::Assets()))["components"];
    // The written list has one entry ahead of the two that the source names, so the mesh filter is
    // at 1 and the collider at 2.
    EXPECT_EQ(Json::parse(R"({"asset": "Builtin/Quad"})"), written[1]["mesh"]);
    EXPECT_EQ(Json::parse(R"({"asset": "Builtin/Cube"})"), written[2]["mesh"]);
}

} // namespace engine
