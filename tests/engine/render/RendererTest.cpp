/*
 * Checks how renderers and mesh filters share assets, and when they switch to a copy of their own.
 * The fixture gives two cubes one material; the tests then change things on one cube's side and
 * confirm that the shared asset is left as it was. GetMaterial and GetMesh put a copy in place of
 * the shared asset on the first call, while the Shared accessors return whatever is held at the
 * time.
 */
#include "engine/render/RenderSceneTest.h"

#include "engine/core/Mesh.h"
#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class RendererTest : public SceneObjectsTest {
protected:
    RendererTest()
    {
        shared_->name = "Paint";
        shared_->SetColor("_Color", Color::red);
    }

    // Has to stay above the two renderers, which are initialised from it. The constructor body
    // then names and colours this same object, so both cubes see the change.
    const std::shared_ptr<Material> shared_ = std::make_shared<Material>("Unlit/Color");
    MeshRenderer* first_ = AddMeshObject("First", PrimitiveMesh::Cube(), shared_, Vector3::zero);
    MeshRenderer* second_ = AddMeshObject("Second", PrimitiveMesh::Cube(), shared_, Vector3::right);
};

TEST_F(RendererTest, OwnMaterialIsOneCopyMadeOnFirstAccess)
{
    const std::shared_ptr<Material> own = first_->GetMaterial();

    ASSERT_NE(own, shared_);
    EXPECT_EQ(first_->GetMaterial(), own);
    // The copy has taken the shared material's place in this renderer, so both accessors now
    // return it.
    EXPECT_EQ(first_->SharedMaterial(), own);
    EXPECT_EQ(own->name, "Paint (Instance)");
    EXPECT_EQ(own->shader, shared_->shader);
    EXPECT_EQ(own->GetColor("_Color"), Color::red);

    own->SetColor("_Color", Color::green);
    EXPECT_EQ(shared_->GetColor("_Color"), Color::red);
    EXPECT_EQ(second_->SharedMaterial(), shared_);

    // Handing it the shared material again starts over with a fresh copy.
    first_->SetSharedMaterial(shared_);
    const std::shared_ptr<Material> again = first_->GetMaterial();
    EXPECT_NE(again, own);
    EXPECT_NE(again, shared_);

    // A material given as its own is kept, not copied.
    const auto given = std::make_shared<Material>(*shared_);
    second_->SetMaterial(given);
    EXPECT_EQ(second_->GetMaterial(), given);
}

TEST_F(RendererTest, PropertyBlockOverridesOneRendererAndLeavesTheSharedMaterial)
{
    MaterialPropertyBlock block;
    // With no block set, this gives back an empty one.
    first_->GetPropertyBlock(block);
    EXPECT_TRUE(block.IsEmpty());
    block.SetColor("_Color", Color::blue);
    block.SetFloat("_Strength", 0.5f);
    first_->SetPropertyBlock(block);

    // What was handed in is a copy: changing the block afterwards changes nothing.
    block.SetFloat("_Strength", 2.0f);
    MaterialPropertyBlock read;
    first_->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_Color"), Color::blue);
    EXPECT_EQ(read.GetFloat("_Strength"), 0.5f);

    EXPECT_EQ(first_->SharedMaterial(), shared_);
    EXPECT_EQ(shared_->GetColor("_Color"), Color::red);
    // The block may hold a property the material lacks, and setting it there must not add it to
    // the material.
    EXPECT_FALSE(shared_->HasProperty("_Strength"));
    EXPECT_FALSE(second_->HasPropertyBlock());

    // Setting an empty block is how an override is removed: the renderer then counts as having
    // none.
    first_->SetPropertyBlock(MaterialPropertyBlock());
    EXPECT_FALSE(first_->HasPropertyBlock());
}

TEST_F(RendererTest, OwnMeshIsOneCopyMadeOnFirstAccess)
{
    MeshFilter* filter = first_->GetComponent<MeshFilter>();
    const std::shared_ptr<Mesh> shared = filter->SharedMesh();
    const std::shared_ptr<Mesh> own = filter->GetMesh();

    ASSERT_NE(own, shared);
    EXPECT_EQ(filter->GetMesh(), own);
    EXPECT_EQ(filter->SharedMesh(), own);
    EXPECT_EQ(own->Vertices(), shared->Vertices());
    EXPECT_EQ(own->GetTriangles(0), shared->GetTriangles(0));
    EXPECT_EQ(own->Uv(), shared->Uv());

    // One colour for each vertex. The shared cube has no colours, so finding any there would mean
    // that the two meshes still share their data.
    own->SetColors(std::vector<Color>(own->Vertices().size(), Color::green));
    EXPECT_TRUE(shared->Colors().empty());
}

} // namespace
} // namespace engine::test
