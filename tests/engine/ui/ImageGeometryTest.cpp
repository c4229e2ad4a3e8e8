/*
 * Checks the meshes that images and other graphics build, by their positions, texture coordinates
 * and colours, without rendering anything. Most tests set up one graphic, call UpdateGeometry and
 * inspect the mesh it returns; helpers measure the area of that mesh and tell whether it covers a
 * point. The last tests turn to when a mesh is rebuilt: a change of colour is noticed by itself,
 * while a custom graphic has to be marked dirty for its own fields.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "UiTest.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RawImage.h"

namespace engine::test {
namespace {

using ui::Image;

// Twice the signed area of the triangle in the xy plane, negative when a, b, c run clockwise with
// y up. For (0,0), (0,1), (1,0) it gives 0 * 0 - 1 * 1 = -1.
float Cross(const Vector3& a, const Vector3& b, const Vector3& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The area the mesh covers, and whether every triangle faces the viewer (winds clockwise).
struct Coverage {
    // A sum over the triangles, so overlapping ones count twice and a mesh that overlaps itself
    // misses the expected area.
    float area = 0.0f;
    bool allFacing = true;
};

Coverage CoverageOf(const Mesh& mesh)
{
    Coverage coverage;
    const std::vector<std::int32_t> triangles = mesh.Triangles();
    // The test on i + 2 skips an incomplete last triple and avoids subtracting from an unsigned
    // size, which would wrap for an empty mesh.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const float cross =
            Cross(mesh.Vertices()[triangles[i]], mesh.Vertices()[triangles[i + 1]], mesh.Vertices()[triangles[i + 2]]);
        coverage.area += std::abs(cross) / 2.0f;
        // The small tolerance lets triangles without area pass, as rounding may give them either
        // sign.
        coverage.allFacing = coverage.allFacing && cross <= 1e-4f;
    }
    return coverage;
}

// The point is inside a triangle when it lies on the same side of all three edges. Both signs are
// accepted, so winding does not matter here, and a point on an edge counts as covered.
bool Covers(const Mesh& mesh, const Vector2& point)
{
    const std::vector<std::int32_t> triangles = mesh.Triangles();
    const Vector3 p(point.x, point.y, 0.0f);
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector3& a = mesh.Vertices()[triangles[i]];
        const Vector3& b = mesh.Vertices()[triangles[i + 1]];
        const Vector3& c = mesh.Vertices()[triangles[i + 2]];
        const float d1 = Cross(a, b, p);
        const float d2 = Cross(b, c, p);
        const float d3 = Cross(c, a, p);
        if ((d1 <= 0 && d2 <= 0 && d3 <= 0) || (d1 >= 0 && d2 >= 0 && d3 >= 0)) {
            return true;
        }
    }
    return false;
}

class ImageGeometryTest : public UiTest {
protected:
    // A 100 x 100 image with its pivot at its centre, so its rectangle runs -50..50.
    Image* AddImage(Vector2 size = {100, 100})
    {
        return AddBox("Image", nullptr, Vector2::zero, size)->GetGameObject()->AddComponent<Image>();
    }

    Texture texture_{32, 32};
};

TEST_F(ImageGeometryTest, SlicedImagesKeepTheirBordersAndStretchTheMiddle)
{
    // The empty rectangle stands for the whole texture, as the coordinates 0 to 1 below confirm. A
    // border of 8 out of 32 pixels falls at 0.25 and 0.75.
    const std::shared_ptr<Sprite> sprite = Sprite::Create(texture_, {}, {8, 8, 8, 8});
    Image* image = AddImage({100, 60});
    image->SetSprite(sprite);
    image->SetType(Image::Type::Sliced);
    const Mesh& mesh = image->UpdateGeometry();
    std::set<float> xs;
    std::set<float> us;
    for (int i = 0; i < mesh.VertexCount(); ++i) {
        xs.insert(mesh.Vertices()[i].x);
        us.insert(mesh.Uv()[i].x);
    }
    // Nine patches of four vertices each; neighbours do not share corners. The sets drop the
    // repeats, leaving the four column lines.
    EXPECT_EQ(mesh.VertexCount(), 36);
    EXPECT_EQ(xs, (std::set<float>{-50, -42, 42, 50}));
    EXPECT_EQ(us, (std::set<float>{0, 0.25f, 0.75f, 1}));
    EXPECT_FLOAT_EQ(CoverageOf(mesh).area, 6000.0f);

    // Borders wider than the rectangle shrink in proportion.
    RectOf(image)->SetSizeDelta({8, 60});
    xs.clear();
    for (const Vector3& vertex : image->UpdateGeometry().Vertices()) {
        xs.insert(vertex.x);
    }
    EXPECT_EQ(xs, (std::set<float>{-4, 0, 4}));
}

TEST_F(ImageGeometryTest, FilledImagesCoverTheirShareFromTheirOrigin)
{
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 inside;
        Vector2 outside;
    };
    // The radial amounts cut the square along an axis or a diagonal, where a share of the angle is
    // also that share of the area. Other amounts would not suit the area check: 0.3 of a full turn
    // about the centre covers about 2906 units, not 3000.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, true, 0.3f, {-40, 0}, {0, 0}},
        {Image::FillMethod::Horizontal, 1, true, 0.3f, {40, 0}, {0, 0}},
        {Image::FillMethod::Vertical, 1, true, 0.25f, {0, 40}, {0, 0}},
        // From the bottom, clockwise: down, then left.
        {Image::FillMethod::Radial360, 0, true, 0.25f, {-25, -25}, {25, -25}},
        {Image::FillMethod::Radial360, 0, false, 0.25f, {25, -25}, {-25, -25}},
        {Image::FillMethod::Radial360, 2, true, 0.75f, {-25, -25}, {-25, 25}},
        // About the bottom-left corner, clockwise from straight up.
        {Image::FillMethod::Radial90, 0, true, 0.5f, {-30, 30}, {30, -30}},
        {Image::FillMethod::Radial90, 2, false, 0.5f, {-30, 30}, {30, -30}},
        // About the middle of the bottom edge, clockwise from the left.
        {Image::FillMethod::Radial180, 0, true, 0.5f, {-25, 0}, {25, 0}},
        {Image::FillMethod::Radial180, 1, false, 0.5f, {0, -25}, {0, 25}},
    };
    Image* image = AddImage();
    image->SetType(Image::Type::Filled);
    // One image serves all cases, so each round sets all four fill properties and nothing carries
    // over from the case before.
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(each.method) << " origin " << each.origin);
        image->SetFillMethod(each.method);
        image->SetFillOrigin(each.origin);
        image->SetFillClockwise(each.clockwise);
        image->SetFillAmount(each.amount);
        const Mesh& mesh = image->UpdateGeometry();
        const Coverage coverage = CoverageOf(mesh);
        // Area and sample points complement each other: the area proves the amount, and the points
        // prove that the right part is filled.
        EXPECT_NEAR(coverage.area, each.amount * 10000.0f, 1.0f);
        EXPECT_TRUE(coverage.allFacing);
        EXPECT_TRUE(Covers(mesh, each.inside));
        EXPECT_FALSE(Covers(mesh, each.outside));
    }
    // An amount below zero is clamped, and an empty fill builds no vertices at all.
    image->SetFillAmount(-1.0f);
    EXPECT_EQ(image->FillAmount(), 0.0f);
    EXPECT_EQ(image->UpdateGeometry().VertexCount(), 0);
}

TEST_F(ImageGeometryTest, APreservedAspectFitsTheSpriteAndItsSizeIsPreferred)
{
    const std::shared_ptr<Sprite> sprite = Sprite::Create(texture_, {4, 8, 20, 10});
    Image* image = AddImage();
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    const Mesh& mesh = image->UpdateGeometry();
    // The sprite is 20 x 10, so in a 100 x 100 rectangle it fills the width and takes 50 of the
    // height, centred: -25..25.
    EXPECT_EQ(mesh.GetBounds().Min(), Vector3(-50, -25, 0));
    EXPECT_EQ(mesh.GetBounds().Max(), Vector3(50, 25, 0));
    EXPECT_EQ(mesh.Uv()[0], Vector2(4.0f / 32, 8.0f / 32));
    // The preferred size comes from the sprite's own 20 x 10 pixels and not from the 100 x 100
    // rectangle; axis 0 is the width and 1 the height.
    EXPECT_EQ(LayoutUtility::GetPreferredSize(*RectOf(image), 0), 20.0f);
    EXPECT_EQ(LayoutUtility::GetPreferredSize(*RectOf(image), 1), 10.0f);
}

TEST_F(ImageGeometryTest, TheMeshFollowsColourTintAndGroupAlphaAndIsBuiltOnlyWhenNeeded)
{
    Image* image = AddImage();
    image->color = Color(1, 0, 0, 1);
    image->SetTint(Color(0.5f, 0.5f, 0.5f, 1));
    image->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    const Mesh& mesh = image->UpdateGeometry();
    // Colour times tint, with the group's alpha on top: red is 1 * 0.5, alpha is 1 * 1 * 0.5.
    EXPECT_EQ(mesh.Colors()[0], Color(0.5f, 0, 0, 0.5f));
    const std::uint64_t version = mesh.Version();
    image->UpdateGeometry();
    // An unchanged version shows that the second call found nothing to do and kept the mesh.
    EXPECT_EQ(mesh.Version(), version);
    image->color = Color::white;
    EXPECT_EQ(image->UpdateGeometry().Colors()[0], Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(ImageGeometryTest, ARawImageShowsItsPartOfTheTexture)
{
    auto* raw = AddBox("Raw", nullptr, Vector2::zero, {10, 10})->GetGameObject()->AddComponent<RawImage>();
    const auto texture = std::make_shared<Texture>(32, 32);
    raw->SetTexture(texture);
    raw->SetUvRect({0.25f, 0.5f, 0.5f, 0.25f});
    const Mesh& mesh = raw->UpdateGeometry();
    EXPECT_EQ(raw->MainTexture(), texture.get());
    EXPECT_EQ(mesh.Uv()[0], Vector2(0.25f, 0.5f));
    // The third vertex is the corner opposite the first: 0.25 + 0.5 across and 0.5 + 0.25 up.
    EXPECT_EQ(mesh.Uv()[2], Vector2(0.75f, 0.75f));
}

// A graphic of its own that builds two triangles, only when told to.
class Marker : public Graphic {
public:
    int builds = 0;
    float size = 1.0f;
    // Third corner of the triangle. Three vertices are added, so only 0 to 2 are valid, and a test
    // sets 3 to force a bad index.
    int lastIndex = 2;

protected:
    void OnPopulateMesh(VertexHelper& vertices) override
    {
        // Counts the calls, so that a test can tell a rebuilt mesh from a kept one.
        ++builds;
        vertices.AddVert({0, 0, 0}, color, {});
        vertices.AddVert({0, size, 0}, color, {});
        vertices.AddVert({size, 0, 0}, color, {});
        vertices.AddTriangle(0, 1, lastIndex);
    }
};

TEST_F(ImageGeometryTest, ACustomGraphicRebuildsWhenMarkedAndABadTriangleLeavesItEmpty)
{
    auto* marker = AddBox("Marker", nullptr, Vector2::zero, {10, 10})->GetGameObject()->AddComponent<Marker>();
    EXPECT_EQ(marker->UpdateGeometry().Vertices()[1], Vector3(0, 1, 0));
    marker->size = 2.0f;
    // The new size is a field the base class knows nothing of, so this call keeps the old mesh and
    // the count stays at 1.
    marker->UpdateGeometry();
    EXPECT_EQ(marker->builds, 1);
    marker->SetVerticesDirty();
    EXPECT_EQ(marker->UpdateGeometry().Vertices()[1], Vector3(0, 2, 0));
    EXPECT_EQ(marker->builds, 2);
    marker->lastIndex = 3;
    marker->SetVerticesDirty();
    // The index past the last vertex makes the whole mesh empty; no exception reaches the caller,
    // and the earlier triangle is not kept.
    EXPECT_EQ(marker->UpdateGeometry().VertexCount(), 0);
}

} // namespace
} // namespace engine::test
