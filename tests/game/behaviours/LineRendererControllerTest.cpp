/*
 * Checks how the controller turns added positions into evenly spaced points and shows them through
 * one of two views, a ribbon mesh or a line renderer. LineView builds the controller with both
 * views, and its flag chooses the ribbon. Initialize comes first, as it switches the views and
 * checks that they are set. After that, points go in through AddPosition or SetPositions, and
 * ManualUpdate rebuilds the ribbon's mesh if something changed.
 */
#include "game/behaviours/LineRendererController.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/behaviours/LineView.h"
#include "engine/core/Destroy.h"
#include "engine/core/MathExpect.h"
#include "engine/core/SceneTest.h"
#include "engine/render/Camera.h"
#include "game/behaviours/LineMesh/LineMeshRenderer.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/utilities/LogCapture.h"
#include "game/utilities/ServiceLocator.h"

using behaviours_test::LineView;
using engine::GameObject;
using engine::Vector3;

namespace {

class LineRendererControllerTest : public scene_test::SceneTest {};

void ExpectPoints(const std::vector<Vector3>& expected, const std::vector<Vector3>& actual)
{
    // Stops this helper before the loop could index past the shorter list. The calling test goes
    // on.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(Near(actual[i], expected[i])) << "point " << i;
    }
}

} // namespace

// Distance is measured from the last point on the line, not from the last position passed in.
// After 2.5 the line ends at 2, so adding 3 gives a point although the input moved just 0.5. A
// distance of exactly one spacing is enough; 0.9 is not.
TEST_F(LineRendererControllerTest, ResamplesAddedPositionsOneSpacingApartInEitherView)
{
    const struct {
        Vector3 position;
        int added;
        std::vector<Vector3> line;
    } adds[] = {
        {{0, 0, 0}, 1, {{0, 0, 0}}},
        {{0.5f, 0, 0}, 0, {{0, 0, 0}}},
        {{2.5f, 0, 0}, 2, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
        {{3, 0, 0}, 1, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
        {{3, 0.9f, 0}, 0, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
    };
    for (const bool ribbon : {true, false}) {
        SCOPED_TRACE(ribbon ? "ribbon" : "line renderer");
        LineView view(ribbon);
        view.controller->Initialize();
        for (const auto& add : adds) {
            view.controller->AddPosition(add.position);
            EXPECT_EQ(add.added, view.controller->LastAddedPositionCount());
            ExpectPoints(add.line, view.controller->GetLinePositions());
        }
        // Only the chosen view receives the points; the other stays empty.
        EXPECT_EQ(ribbon ? 4 : 0, view.ribbonRenderer->positionCount());
        EXPECT_EQ(ribbon ? 0 : 4, view.lineRenderer->positionCount());
        // Makes the last added count 1, so that the check after the clear can tell a kept count
        // from a reset one.
        view.controller->AddPosition({4, 0, 0});
        view.controller->Clear();
        EXPECT_EQ(0, view.controller->PositionCount());
        EXPECT_EQ(1, view.controller->LastAddedPositionCount()) << "a clear keeps the count";
    }
}

TEST_F(LineRendererControllerTest, LargeOffsetIsAddedOnceAndTheResampleEnds)
{
    LineView view(true, {5, 0, 0});
    view.controller->Initialize();
    view.controller->AddPosition({0, 0, 0});
    view.controller->AddPosition({3.5f, 0, 0});
    EXPECT_EQ(3, view.controller->LastAddedPositionCount());
    // Each point is the resampled position plus the offset: 0 becomes 5, and the points 1, 2 and 3
    // on the way to 3.5 become 6, 7 and 8.
    ExpectPoints({{5, 0, 0}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0}}, view.controller->GetLinePositions());

    view.controller->SetPositions(std::vector<Vector3>{{1, 1, 1}, {2, 2, 2}});
    // SetPositions applies neither the offset nor the spacing, so points about 1.73 apart stay as
    // given.
    ExpectPoints({{1, 1, 1}, {2, 2, 2}}, view.controller->GetLinePositions());
}

TEST_F(LineRendererControllerTest, InitializeSwitchesTheViewsAndPlacesTheRibbonUnderThePhysicsRoot)
{
    auto* registry = GameObject::Create("Registry")->AddComponent<Utilities::ServiceLocator>();
    // Starts with no physics root registered, for the case that has to fall back to the scene
    // root.
    registry->Clear();
    LineView unparented(true);
    unparented.ribbonRenderer->GetTransform()->SetLocalPosition({1, 2, 3});
    unparented.controller->Initialize();
    EXPECT_EQ(nullptr, unparented.ribbonRenderer->GetTransform()->Parent()) << "no root: the scene root";

    auto* root = GameObject::Create("Level")->AddComponent<Game::PhysicsRoot>();
    root->GetTransform()->SetPosition({0, 10, 0});
    // Has to happen before the next Initialize, which looks up the root to place the ribbon under
    // it.
    registry->Register<Game::PhysicsRoot>(root, true);
    LineView ribbon(true);
    ribbon.controller->Initialize();
    EXPECT_EQ(root->GetTransform(), ribbon.ribbonRenderer->GetTransform()->Parent());
    // The ribbon takes the root's own position, so it has no offset of its own below it.
    EXPECT_TRUE(Near(ribbon.ribbonRenderer->GetTransform()->Position(), {0, 10, 0}));
    EXPECT_FALSE(ribbon.lineRenderer->Enabled());
    EXPECT_TRUE(ribbon.ribbonRenderer->meshRenderer->Enabled());
    EXPECT_EQ(ribbon.ribbonRenderer->GetMesh(), ribbon.ribbonRenderer->meshFilter->SharedMesh());
    EXPECT_TRUE(ribbon.ribbonRenderer->GetMesh()->IsDynamic());

    LineView line(false);
    line.controller->Initialize();
    EXPECT_TRUE(line.lineRenderer->Enabled());
    EXPECT_FALSE(line.ribbonRenderer->meshRenderer->Enabled());
    // Without the ribbon mode its object is not moved and stays under the view.
    EXPECT_EQ(line.root->GetTransform(), line.ribbonRenderer->GetTransform()->Parent());
    registry->Clear();
}

TEST_F(LineRendererControllerTest, MissingViewLogsOnceAndStaysInert)
{
    LogCapture log;
    LineView view(true);
    // The ribbon is the chosen view, yet a missing line renderer still counts as an error, because
    // Initialize needs both.
    engine::DestroyImmediate(view.lineRenderer);
    view.controller->Initialize();
    view.controller->AddPosition({0, 0, 0});
    view.controller->AddPosition({5, 0, 0});
    view.controller->ManualUpdate();
    // One message from Initialize and none from the three calls after it, which must also leave
    // both the line and the ribbon empty.
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ(engine::LogType::Error, log.messages[0].type);
    EXPECT_EQ("[LineRendererController.Initialize] LineView(Clone): _lineRenderer is not set", log.messages[0].text);
    EXPECT_EQ(0, view.controller->PositionCount());
    EXPECT_EQ(0, view.ribbonRenderer->positionCount());
}

TEST_F(LineRendererControllerTest, RibbonRebuildsOnlyWhenItsPointsOrWidthChange)
{
    GameObject::Create("Camera")->AddComponent<engine::Camera>()->GetGameObject()->SetTag("MainCamera");
    LineView view(true);
    view.controller->Initialize();
    view.controller->AddPosition({0, 0, 0});
    view.controller->AddPosition({1, 0, 0});
    Game::LineMeshRenderer& ribbon = *view.ribbonRenderer;
    // This reference is kept for the whole test, so the ribbon must refill the same mesh and not
    // replace it.
    const engine::Mesh& mesh = *ribbon.GetMesh();
    view.controller->ManualUpdate();
    ASSERT_EQ(4, mesh.VertexCount());
    // The version changes when the mesh is written, so an equal number after the second update
    // shows that it was skipped.
    const auto version = mesh.Version();
    view.controller->ManualUpdate();
    EXPECT_EQ(version, mesh.Version()) << "a second update without a change rebuilds nothing";

    ribbon.SetWidth(3);
    // Passes the view direction itself, so the expected vertices do not depend on the camera. Half
    // of width 3 puts the first vertex at y = 1.5, and the reset to a width of 1 brings it back to
    // 0.5.
    ribbon.ManualUpdate({0, 0, 1});
    EXPECT_TRUE(Near(mesh.Vertices()[0], {0, 1.5f, 0}));
    ribbon.ResetWidth();
    ribbon.ManualUpdate({0, 0, 1});
    EXPECT_TRUE(Near(mesh.Vertices()[0], {0, 0.5f, 0}));

    // The mesh still holds the earlier quad here, so the update has to empty it and not just skip
    // the rebuild.
    view.controller->SetPositions(std::vector<Vector3>{{0, 0, 0}});
    ribbon.ManualUpdate({0, 0, 1});
    EXPECT_EQ(0, mesh.VertexCount()) << "fewer than two points leave the mesh empty";
}
