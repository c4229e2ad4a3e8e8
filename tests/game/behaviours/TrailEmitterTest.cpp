/*
 * Drives a trail emitter frame by frame and checks which points it keeps, what it writes to its
 * mesh and how both age. The fixture builds a blade with two edge anchors and an emitter; a test
 * then moves the blade, advances the clock and calls ManualUpdate. The order matters: the blade
 * has to be moved before the update that should notice it. Points come from movement of the edge
 * and leave by age, while the mesh holds more bands than are drawn and keeps the spare ones at
 * zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/MathExpect.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/behaviours/FrameStepping.h"
#include "game/behaviours/TrailEmitter.h"

using engine::GameObject;
using engine::Vector3;
using Utilities::TrailEmitter;

namespace {

// Frames of an eighth of a second keep game time exact in floats.
constexpr double kEighth = 0.125;

// A blade whose edge runs one unit from (0, -0.5, 0) up to (0, 0.5, 0), its trail under a
// root at the origin.
class TrailEmitterTest : public behaviours_test::FrameStepping {
protected:
    // Fills the emitter's fields by name before Initialize, so settings and anchors are in place
    // when it starts. The start anchor is the upper end of the edge and the end anchor the lower
    // one. A further call builds a new blade and points blade_ at it, so MoveBladeTo then moves
    // the newest blade.
    TrailEmitter* AddTrail(int maxTrailPoint, float emitDistance, float lifeTime)
    {
        blade_ = GameObject::Create("Blade");
        GameObject* start = GameObject::Create("EdgeStart", blade_->GetTransform());
        start->GetTransform()->SetLocalPosition({0, 0.5f, 0});
        GameObject* end = GameObject::Create("EdgeEnd", blade_->GetTransform());
        end->GetTransform()->SetLocalPosition({0, -0.5f, 0});
        GameObject* view = GameObject::Create("Trail", blade_->GetTransform());
        auto* trail = view->AddComponent<TrailEmitter>();
        engine::FieldList fields(*trail);
        fields.Get<int>("_maxTrailPoint") = maxTrailPoint;
        fields.Get<float>("_emitDistance") = emitDistance;
        fields.Get<float>("_lifeTime") = lifeTime;
        fields.Get<engine::Ref<engine::Transform>>("_edgeStartAnchor") = start->GetTransform();
        fields.Get<engine::Ref<engine::Transform>>("_edgeEndAnchor") = end->GetTransform();
        fields.Get<engine::Ref<engine::MeshFilter>>("_meshFilter") = view->AddComponent<engine::MeshFilter>();
        fields.Get<engine::Ref<engine::MeshRenderer>>("_meshRenderer") = view->AddComponent<engine::MeshRenderer>();
        trail->Initialize(GameObject::Create("PhysicsRoot")->GetTransform());
        return trail;
    }

    // The frame runs first so that the update sees the new time. A test that wants an update with
    // no time passing calls ManualUpdate directly.
    void Step(TrailEmitter* trail, double length = kEighth)
    {
        RunFrame(length);
        trail->ManualUpdate();
    }

    void MoveBladeTo(const Vector3& position) { blade_->GetTransform()->SetPosition(position); }

    // Reads the vertices four to a band and counts a band when its first or last vertex is not
    // zero. Two opposite corners are tested because one corner of a drawn band may lie at the
    // origin itself. The mesh is dereferenced, so the emitter must have accepted its settings.
    static int DrawnBands(const TrailEmitter& trail)
    {
        const auto& vertices = trail.TrailMesh()->Vertices();
        int bands = 0;
        for (std::size_t v = 0; v < vertices.size(); v += 4) {
            bands += vertices[v] != Vector3::zero || vertices[v + 3] != Vector3::zero ? 1 : 0;
        }
        return bands;
    }

    GameObject* blade_ = nullptr;
};

} // namespace

// The buffers are sized from the capacity, not from the points in use: a capacity of 10 gives 11
// bands, so 44 vertices and 66 indices, although nothing is drawn.
TEST_F(TrailEmitterTest, AStillEdgeKeepsOnePointAndDrawsNothing)
{
    TrailEmitter* trail = AddTrail(10, 0.5f, 1.0f);
    for (int i = 0; i < 3; ++i) {
        Step(trail);
    }
    ASSERT_EQ(1u, trail->TrailPoints().size());
    EXPECT_EQ(0, DrawnBands(*trail));
    EXPECT_EQ(4u * 11, trail->TrailMesh()->Vertices().size());
    EXPECT_EQ(6u * 11, trail->TrailMesh()->GetTriangles(0).size());
    for (const engine::Color& color : trail->TrailMesh()->Colors()) {
        EXPECT_EQ(engine::Color(0, 0, 0, 0), color);
    }
    EXPECT_TRUE(Near(trail->TrailPoints()[0].Right, Vector3::zero)) << "a lone point has no right yet";
}

// The blade moves 1.75 with a spacing of 0.5, so points appear at 0.5, 1.0 and 1.5 and the last
// 0.25 adds none. With the starting point that makes four points and three bands.
TEST_F(TrailEmitterTest, AFarMoveAddsPointsOneSpacingApartWithOneEmissionTime)
{
    TrailEmitter* trail = AddTrail(10, 0.5f, 1.0f);
    Step(trail);
    MoveBladeTo({1.75f, 0, 0});
    Step(trail);

    const auto& points = trail->TrailPoints();
    ASSERT_EQ(4u, points.size()) << "3.5 spacings add three points";
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_TRUE(Near(points[i].Position, {0.5f * static_cast<float>(i), 0, 0}));
        EXPECT_FLOAT_EQ(points[1].EmitStartTime, points[i].EmitStartTime);
        EXPECT_TRUE(Near(points[i].Direction, Vector3::right));
    }
    EXPECT_TRUE(Near(points[0].Right, Vector3::up)) << "the first point gets its right with the second";
    EXPECT_LT(points[0].EmitStartTime, points[1].EmitStartTime);
    EXPECT_EQ(3, DrawnBands(*trail));
    const auto& vertices = trail->TrailMesh()->Vertices();
    // Vertices 4 to 7 belong to the band between points 1 and 2. It begins at the lower edge of
    // point 1 and ends at the upper edge of point 2.
    EXPECT_TRUE(Near(vertices[4], {0.5f, -0.5f, 0}));
    EXPECT_TRUE(Near(vertices[7], {1.0f, 0.5f, 0}));
    // Six indices make a band, so this slice is the one whose vertices start at 4. Its two
    // triangles share the diagonal from 5 to 6.
    const std::vector<std::int32_t> firstBand(trail->TrailMesh()->GetTriangles(0).begin() + 6,
                                               trail->TrailMesh()->GetTriangles(0).begin() + 12);
    EXPECT_EQ((std::vector<std::int32_t>{4, 5, 6, 6, 5, 7}), firstBand);
}

// Each move of 50 units spans 100 spacings, far more than fit. The count stops one below the
// capacity, and nine points have eight gaps to draw.
TEST_F(TrailEmitterTest, ACapacityOfTenHoldsNinePointsAndDrawsEightBands)
{
    TrailEmitter* trail = AddTrail(10, 0.5f, 1.0f);
    Step(trail);
    MoveBladeTo({50, 0, 0});
    Step(trail);
    MoveBladeTo({100, 0, 0});
    Step(trail);

    EXPECT_EQ(9u, trail->TrailPoints().size());
    EXPECT_EQ(8, DrawnBands(*trail));
}

TEST_F(TrailEmitterTest, PointsFadeToTransparentAtTheirLifetimeAndGoJustAfter)
{
    TrailEmitter* trail = AddTrail(10, 0.5f, 0.5f);
    Step(trail);
    MoveBladeTo({0.5f, 0, 0});
    // No frame runs between the two updates, so both points get the same emission time and later
    // fade and expire together.
    trail->ManualUpdate();
    ASSERT_EQ(2u, trail->TrailPoints().size());

    // The age is now 0.25 of a 0.5 lifetime, so alpha is 1 - 0.25 / 0.5 = 0.5.
    Step(trail, 0.25);
    EXPECT_FLOAT_EQ(0.5f, trail->TrailMesh()->Colors()[0].a) << "half its life";
    EXPECT_FLOAT_EQ(0.5f, trail->TrailMesh()->Colors()[2].a);
    Step(trail, 0.25);
    ASSERT_EQ(2u, trail->TrailPoints().size()) << "an age equal to the lifetime stays";
    EXPECT_FLOAT_EQ(trail->TrailPoints()[0].EmitStartTime + 0.5f, engine::Time::FrameTime());
    EXPECT_FLOAT_EQ(0.0f, trail->TrailMesh()->Colors()[0].a);
    EXPECT_FLOAT_EQ(0.0f, trail->TrailMesh()->Colors()[3].a);
    // The age becomes 0.625, past the lifetime of 0.5. The emptied trail starts again at the edge
    // within the same update.
    Step(trail);
    ASSERT_EQ(1u, trail->TrailPoints().size()) << "both expired; a fresh point at the edge";
    EXPECT_TRUE(Near(trail->TrailPoints()[0].Position, {0.5f, 0, 0}));
}

// Ten steps of an eighth would add up to 1.25 s, well past the 0.5 s lifetime. With a time scale
// of zero the ages stand still, so the points at 0, 0.5 and 1.0 and their colours remain.
TEST_F(TrailEmitterTest, TimeStandingStillFreezesTheTrail)
{
    TrailEmitter* trail = AddTrail(10, 0.5f, 0.5f);
    Step(trail);
    MoveBladeTo({1.0f, 0, 0});
    Step(trail);
    const std::vector<engine::Color> colors = trail->TrailMesh()->Colors();

    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 10; ++i) {
        Step(trail);
    }
    EXPECT_EQ(3u, trail->TrailPoints().size());
    EXPECT_EQ(colors, trail->TrailMesh()->Colors());
}

// With age and lifetime both zero, the fade ratio would be 0 / 0, so this pins alpha to 1 for that
// case. A point of age zero is not yet past its lifetime; one step later both are, and a single
// fresh point replaces them.
TEST_F(TrailEmitterTest, ALifetimeOfZeroDrawsOpaqueUntilTimeMovesOn)
{
    TrailEmitter* trail = AddTrail(10, 0.5f, 0.0f);
    Step(trail);
    MoveBladeTo({0.5f, 0, 0});
    trail->ManualUpdate();
    ASSERT_EQ(2u, trail->TrailPoints().size());
    EXPECT_FLOAT_EQ(1.0f, trail->TrailMesh()->Colors()[0].a);
    EXPECT_FLOAT_EQ(1.0f, trail->TrailMesh()->Colors()[2].a);
    Step(trail);
    EXPECT_EQ(1u, trail->TrailPoints().size());
}

TEST_F(TrailEmitterTest, BadSettingsAreNamedAndLeaveTheEmitterInert)
{
    struct Case {
        int maxTrailPoint;
        float emitDistance;
        const char* field;
    };
    const Case cases[] = {{1, 0.5f, "_maxTrailPoint"}, {10, 0.0f, "_emitDistance"}, {10, -1.0f, "_emitDistance"}};
    for (const Case& c : cases) {
        // A new capture for each case keeps the error count separate. Exactly one error after
        // Initialize and an update means that the update does not repeat it.
        engine::test::LogCapture log;
        TrailEmitter* trail = AddTrail(c.maxTrailPoint, c.emitDistance, 1.0f);
        Step(trail);
        ASSERT_EQ(1u, log.errors.size()) << c.field;
        EXPECT_NE(std::string::npos, log.errors[0].find(c.field));
        EXPECT_NE(std::string::npos, log.errors[0].find("Trail"));
        EXPECT_TRUE(trail->TrailPoints().empty());
        EXPECT_EQ(nullptr, trail->TrailMesh());
    }
}
