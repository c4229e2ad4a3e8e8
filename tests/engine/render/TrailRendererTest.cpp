#include "engine/render/RenderSceneTest.h"

#include "engine/core/MathExpect.h"
#include "engine/core/Mesh.h"
#include "engine/core/Template.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class TrailRendererTest : public SceneObjectsTest {
protected:
    // A power of two, so ages made of whole frames are exact.
    static constexpr double kFrameStep = 1.0 / 64.0;

    TrailRendererTest()
    {
        GameObject* object = GameObject::Create("Blade");
        trail_ = object->AddComponent<TrailRenderer>();
    }

    // Moves the object to each position in turn, one frame each.
    void RunFramesAt(std::initializer_list<Vector3> positions)
    {
        for (const Vector3& position : positions) {
            trail_->GetTransform()->SetPosition(position);
            realTime_ += kFrameStep;
            loop_.RunFrame(kFrameStep, realTime_);
        }
    }

    static CameraView FrontView()
    {
        CameraView view;
        view.position = {0, 0, -10};
        view.pixelRect = {0, 0, 100, 100};
        return view;
    }

    FrameLoop loop_;
    double realTime_ = 0.0;
    TrailRenderer* trail_ = nullptr;
};

TEST_F(TrailRendererTest, DropsAPointOnceTheObjectIsTheMinimumDistanceFromTheLast)
{
    trail_->minVertexDistance = 0.5f;
    RunFramesAt({{0, 0, 0}, {0.25f, 0, 0}, {0.5f, 0, 0}, {0.75f, 0, 0}, {2, 0, 0}});

    ASSERT_EQ(3, trail_->positionCount());
    EXPECT_EQ(Vector3(0.5f, 0, 0), trail_->GetPosition(1));
    EXPECT_EQ(Vector3(2, 0, 0), trail_->GetPosition(2));
}

TEST_F(TrailRendererTest, PointsLiveForTheTrailsTimeOfGameTime)
{
    trail_->time = 0.25f; // 16 frames
    for (int frame = 0; frame < 40; ++frame) {
        RunFramesAt({{static_cast<float>(frame), 0, 0}});
    }
    // The points of this frame and of the 16 before it.
    ASSERT_EQ(17, trail_->positionCount());
    EXPECT_EQ(Vector3(23, 0, 0), trail_->GetPosition(0));

    Time::SetTimeScale(0.0f);
    RunFramesAt({{40, 0, 0}, {40, 0, 0}});
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(18, trail_->positionCount()) << "with game time still, nothing ages out";
}

TEST_F(TrailRendererTest, StoppedEmittingDropsNothingAndTheOldPointsAgeOut)
{
    trail_->time = 0.25f;
    RunFramesAt({{0, 0, 0}, {1, 0, 0}});
    trail_->emitting = false;
    RunFramesAt({{2, 0, 0}, {3, 0, 0}});
    EXPECT_EQ(2, trail_->positionCount());

    for (int frame = 0; frame < 16; ++frame) {
        RunFramesAt({{3, 0, 0}});
    }
    EXPECT_EQ(0, trail_->positionCount());

    trail_->emitting = true;
    RunFramesAt({{4, 0, 0}, {5, 0, 0}});
    trail_->Clear();
    EXPECT_EQ(0, trail_->positionCount());
}

// The strip starts at the object with the start width and colour and narrows and fades with
// the age of each point toward the trail's time.
TEST_F(TrailRendererTest, StripRunsFromTheObjectThroughThePointsByAge)
{
    trail_->time = 1.0f;
    trail_->startWidth = 1.0f;
    trail_->endWidth = 0.0f;
    trail_->startColor = Color(1, 1, 1, 1);
    trail_->endColor = Color(1, 1, 1, 0);
    RunFramesAt({{0, 0, 0}});
    for (int frame = 0; frame < 31; ++frame) {
        RunFramesAt({{0, 0, 0}});
    }
    RunFramesAt({{2, 0, 0}}); // the first point is now half the trail's time old
    trail_->GetTransform()->SetPosition({3, 0, 0}); // moved after the frame's late step

    trail_->PrepareForView(FrontView());

    const Mesh* mesh = trail_->RenderedMesh();
    ASSERT_NE(nullptr, mesh);
    ASSERT_EQ(6, mesh->VertexCount()) << "the object, then the points newest first";
    // Vertices are in the object's own space, which now sits at x = 3.
    EXPECT_TRUE(Near(mesh->Vertices()[1], {0, -0.5f, 0}));
    EXPECT_TRUE(Near(mesh->Vertices()[3], {-1, -0.5f, 0}));
    EXPECT_TRUE(Near(mesh->Vertices()[5], {-3, -0.25f, 0}));
    EXPECT_FLOAT_EQ(0.5f, mesh->Colors()[5].a);
}

TEST_F(TrailRendererTest, TemplateKeepsItsSettingsShadowCastingIncluded)
{
    GameObject* object = GameObject::Create("Swing");
    object->SetActive(false);
    auto* trail = object->AddComponent<TrailRenderer>();
    trail->time = 0.3f;
    trail->minVertexDistance = 0.05f;
    trail->startWidth = 0.4f;
    trail->endWidth = 0.1f;
    trail->endColor = Color::clear;
    trail->emitting = false;
    trail->shadowCastingMode = ShadowCastingMode::Off;

    const auto read = Template::Read(Template::Write(*object, "Trails/Swing.json", nullptr), "Trails/Swing.json",
                                     nullptr);
    const auto* copy = read->Root().GetComponent<TrailRenderer>();
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(0.3f, copy->time);
    EXPECT_EQ(0.05f, copy->minVertexDistance);
    EXPECT_EQ(0.4f, copy->startWidth);
    EXPECT_EQ(0.1f, copy->endWidth);
    EXPECT_EQ(Color::clear, copy->endColor);
    EXPECT_FALSE(copy->emitting);
    EXPECT_EQ(ShadowCastingMode::Off, copy->shadowCastingMode);
}

} // namespace
} // namespace engine::test
