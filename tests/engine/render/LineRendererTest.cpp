/*
 * Drives a line renderer through its position setters, its fields and PrepareForView, and checks
 * the mesh it builds for a view instead of drawing pixels. The data goes one way: positions,
 * widths and colours are set on the component, PrepareForView turns them into a strip for the
 * given camera, and RenderedMesh or GetBounds reads the result. PrepareForView therefore has to
 * come after the changes a test wants to see. The last test sends the component through a
 * template's text and back.
 */
#include "engine/render/RenderSceneTest.h"

#include "engine/core/LogCapture.h"
#include "engine/core/MathExpect.h"
#include "engine/core/Mesh.h"
#include "engine/core/Template.h"
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace engine::test {
namespace {

class LineRendererTest : public SceneObjectsTest {
protected:
    LineRenderer* AddLine(const Vector3& position = Vector3::zero)
    {
        GameObject* object = GameObject::Create("Line");
        object->GetTransform()->SetPosition(position);
        return object->AddComponent<LineRenderer>();
    }

    // Looking along +z from in front of the origin, so a line along x has its sides along y.
    static CameraView FrontView()
    {
        CameraView view;
        view.position = {0, 0, -10};
        view.pixelRect = {0, 0, 100, 100};
        return view;
    }
};

TEST_F(LineRendererTest, PositionsAreSetOneByOneOrAllAtOnceAndReadBack)
{
    LineRenderer* line = AddLine();
    // The count makes the slots, and new ones hold the origin, as slot 2 shows before anything is
    // written to it.
    line->SetPositionCount(3);
    EXPECT_EQ(3, line->positionCount());
    EXPECT_EQ(Vector3::zero, line->GetPosition(2));

    line->SetPosition(1, {1, 2, 3});
    EXPECT_EQ(Vector3(1, 2, 3), line->GetPosition(1));

    const std::array<Vector3, 4> four{Vector3(4, 0, 0), Vector3(5, 0, 0), Vector3(6, 0, 0), Vector3(7, 0, 0)};
    // SetPositions fills the slots there are and does not add any: with a count of 3, (7, 0, 0)
    // has nowhere to go.
    line->SetPositions(four);
    EXPECT_EQ(3, line->positionCount()) << "the count stays; the extra position is left out";
    EXPECT_EQ(Vector3(6, 0, 0), line->GetPosition(2));

    std::array<Vector3, 2> two{};
    // The result is how many positions were copied, the smaller of the count and the room given: 2
    // of 3 here, and 3 into the array of five below.
    EXPECT_EQ(2, line->GetPositions(two));
    EXPECT_EQ(Vector3(5, 0, 0), two[1]);
    std::array<Vector3, 5> five{};
    EXPECT_EQ(3, line->GetPositions(five));

    // Shrinking to one drops (5, 0, 0) for good. If the old value were merely hidden, growing back
    // to two would show it again.
    line->SetPositionCount(1);
    line->SetPositionCount(2);
    EXPECT_EQ(Vector3(4, 0, 0), line->GetPosition(0));
    EXPECT_EQ(Vector3::zero, line->GetPosition(1)) << "a regrown position starts at the origin";
}

TEST_F(LineRendererTest, IndexOutsideThePositionsIsLoggedAndChangesNothing)
{
    LineRenderer* line = AddLine();
    line->SetPositionCount(2);
    const LogCapture log;

    // With two positions the valid indices are 0 and 1, so 2 is the first one past the end.
    line->SetPosition(2, Vector3::one);
    line->SetPosition(-1, Vector3::one);
    EXPECT_EQ(Vector3::zero, line->GetPosition(5));
    line->SetPositionCount(-3);

    // The four bad calls must give three errors in all, and the negative count must leave the line
    // empty, neither at 2 nor at -3.
    EXPECT_EQ(3u, log.errors.size());
    EXPECT_EQ(0, line->positionCount());
}

TEST_F(LineRendererTest, StripFacesTheCameraWithWidthsAndColoursRunningAlongIt)
{
    LineRenderer* line = AddLine();
    // The uneven spacing tells length from index: the middle point lies 1 of 4 units along, a
    // fraction of 0.25, where going by index would give 0.5.
    const std::array<Vector3, 3> points{Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(4, 0, 0)};
    line->SetPositionCount(3);
    line->SetPositions(points);
    line->startWidth = 1.0f;
    line->endWidth = 3.0f;
    line->widthMultiplier = 0.5f;
    line->startColor = Color(1, 0, 0, 1);
    line->endColor = Color(0, 0, 1, 0);

    line->PrepareForView(FrontView());

    const Mesh* mesh = line->RenderedMesh();
    ASSERT_NE(nullptr, mesh);
    // Each point becomes a pair of vertices, half the width to either side. The ends are 1 * 0.5 =
    // 0.5 and 3 * 0.5 = 1.5 wide, hence 0.25 and 0.75 from the line.
    ASSERT_EQ(6, mesh->VertexCount());
    // The middle point is a quarter of the way along: width (1 + 0.25 * 2) * 0.5.
    const std::vector<Vector3> expected{{0, -0.25f, 0}, {0, 0.25f, 0},      {1, -0.375f, 0},
                                        {1, 0.375f, 0}, {4, -0.75f, 0}, {4, 0.75f, 0}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(Near(mesh->Vertices()[i], expected[i])) << "vertex " << i;
    }
    // Vertex 2 belongs to the middle point, so red and alpha have dropped by a quarter from 1 and
    // blue has risen by a quarter from 0.
    EXPECT_EQ(Color(0.75f, 0, 0.25f, 0.75f), mesh->Colors()[2]);
    EXPECT_EQ(Color(0, 0, 1, 0), mesh->Colors()[5]);
    // The texture's x runs with the length too; both vertices of a pair belong to the same point
    // along the line.
    EXPECT_FLOAT_EQ(0.25f, mesh->Uv()[3].x);
    // Two segments of two triangles, three indices each, make 12.
    EXPECT_EQ(12u, mesh->GetTriangles(0).size());
}

TEST_F(LineRendererTest, LocalPositionsMoveWithTheObjectAndWorldPositionsStay)
{
    LineRenderer* line = AddLine({0, 5, 0});
    const std::array<Vector3, 2> points{Vector3(0, 0, 0), Vector3(2, 0, 0)};
    line->SetPositionCount(2);
    line->SetPositions(points);

    // The same line is prepared twice, so the second pass also shows that a changed useWorldSpace
    // takes effect. The object stands at y = 5: world points ignore that and stay at y = 0, local
    // ones are lifted to 5. It stands at x = 0, so the centre's x is (0 + 2) / 2 = 1 both times.
    for (const bool world : {true, false}) {
        line->useWorldSpace = world;
        line->PrepareForView(FrontView());
        ASSERT_NE(nullptr, line->RenderedMesh());
        const Bounds bounds = line->GetBounds();
        EXPECT_NEAR(world ? 0.0f : 5.0f, bounds.center.y, 1e-5f) << (world ? "world" : "local");
        EXPECT_NEAR(1.0f, bounds.center.x, 1e-5f);
    }
}

TEST_F(LineRendererTest, FewerThanTwoDistinctPositionsDrawNothing)
{
    LineRenderer* line = AddLine();
    line->SetPositionCount(1);
    line->PrepareForView(FrontView());
    EXPECT_EQ(nullptr, line->RenderedMesh());

    // The two added positions start at the origin like the first, so there is no segment with a
    // direction to build a strip along.
    line->SetPositionCount(3);
    line->PrepareForView(FrontView());
    EXPECT_EQ(nullptr, line->RenderedMesh()) << "three positions at one point";
}

TEST_F(LineRendererTest, TemplateKeepsPositionsWidthsColoursAndSpace)
{
    GameObject* object = GameObject::Create("Ribbon");
    object->SetActive(false);
    auto* line = object->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {0, 2, 0});
    line->startWidth = 0.2f;
    line->endWidth = 0.1f;
    line->widthMultiplier = 3.0f;
    line->endColor = Color::red;
    line->useWorldSpace = false;

    const std::string text = Template::Write(*object, "Lines/Ribbon.json", nullptr);
    const auto read = Template::Read(text, "Lines/Ribbon.json", nullptr);
    const auto* copy = read->Root().GetComponent<LineRenderer>();
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(2, copy->positionCount());
    EXPECT_EQ(Vector3(0, 2, 0), copy->GetPosition(1));
    // Compared exactly, so the text has to carry enough digits to give back the same float.
    EXPECT_EQ(0.1f, copy->endWidth);
    EXPECT_EQ(3.0f, copy->widthMultiplier);
    EXPECT_EQ(Color::red, copy->endColor);
    EXPECT_FALSE(copy->useWorldSpace);
}

} // namespace
} // namespace engine::test
