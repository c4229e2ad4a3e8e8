/*
 * Checks how a polar and an elevation angle in degrees become a target's position and facing, and
 * how updaters change those angles over time. Placement tests leave the object inactive and call
 * UpdateTransform themselves. Motion tests add an updater, set its fields, activate the object and
 * then run frames, after which the controller's angles are read back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/FieldList.h"
#include "engine/core/SceneTest.h"
#include "engine/time/FrameLoop.h"
#include "game/behaviours/SphericalArrangement/SphericalArrangementController.h"
#include "game/behaviours/SphericalArrangement/SphericalArrangementLinearUpdater.h"
#include "game/behaviours/SphericalArrangement/SphericalArrangementPingPongUpdater.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using Utilities::SphericalArrangementController;

namespace {

// Each frame advances by this much and yields one physics step, so frame counts below can be read
// as step counts.
constexpr double kStep = 0.02;

// Compares by distance, so the tolerance covers the whole vector and not each component.
void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-4f)
{
    EXPECT_LT(Vector3::Distance(expected, actual), tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

class SphericalArrangementTest : public scene_test::SceneTest {
protected:
    // A controller at the given angles placing a target, its object left inactive for more
    // components to be added.
    SphericalArrangementController* AddController(float polar, float elevation, float radius = 1.0f)
    {
        GameObject* object = GameObject::Create("Orbit");
        object->SetActive(false);
        auto* controller = object->AddComponent<SphericalArrangementController>();
        // Each call makes a new satellite and points target at it, so target belongs to the
        // controller added last.
        target = GameObject::Create("Satellite")->GetTransform();
        engine::FieldList fields(*controller);
        fields.Get<Ref<Transform>>("_targetTransform") = target;
        fields.Get<float>("_polar") = polar;
        fields.Get<float>("_elevation") = elevation;
        fields.Get<float>("_radius") = radius;
        return controller;
    }

    template <class T>
    T* AddUpdater(SphericalArrangementController* controller)
    {
        auto* updater = controller->GetGameObject()->AddComponent<T>();
        // Adding the component isn't enough: the controller has its own list of behaviours, and
        // the updater is entered there too.
        engine::FieldList(*controller)
            .Get<std::vector<Ref<Game::SphericalArrangementBehaviours>>>("_sphericalArrangementBehaviours")
            .push_back(updater);
        return updater;
    }

    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The count runs on across calls, so the time passed to the loop never goes backward
            // within a test.
            ++frame_;
            loop_.RunFrame(kStep, kStep * frame_);
        }
    }

    Transform* target = nullptr;
    engine::FrameLoop loop_;

private:
    int frame_ = 0;
};

} // namespace

TEST_F(SphericalArrangementTest, PlacesTheTargetFacingOutwardWithUpAlongRisingElevation)
{
    SphericalArrangementController* controller = AddController(0, 0);
    controller->UpdateTransform();
    ExpectNear({1, 0, 0}, target->Position());
    ExpectNear({1, 0, 0}, target->Rotation() * Vector3::forward);
    ExpectNear({0, 1, 0}, target->Rotation() * Vector3::up, 1e-3f);

    // Past the pole the up direction turns back horizontally.
    controller->SetPolar(30);
    // The angles are only stored here; the target moves when UpdateTransform is called.
    controller->SetElevation(90);
    controller->UpdateTransform();
    // Up follows the direction in which elevation rises. At elevation 90 that is (-cos polar, 0,
    // -sin polar), which for 30 degrees is about (-0.866, 0, -0.5).
    const float polar = 30.0f * 3.1415927f / 180.0f;
    ExpectNear({0, 1, 0}, target->Position());
    ExpectNear({0, 1, 0}, target->Rotation() * Vector3::forward, 1e-3f);
    ExpectNear({-std::cos(polar), 0, -std::sin(polar)}, target->Rotation() * Vector3::up, 1e-3f);
}

TEST_F(SphericalArrangementTest, OrbitPositionsStopAtTheEndOfTheSpanOrTheCount)
{
    SphericalArrangementController* controller = AddController(0, 0, 2.0f);
    // Both ends of a span are included: 360 / 5 + 1 = 73 points for the circle and 90 / 10 + 1 =
    // 10 for the arc. The starting point is given even when the count is zero or negative, and a
    // step that is zero or leads away from the end adds nothing more.
    const struct Case {
        const char* what;
        float fromPolar, toPolar, deltaPolar, fromElevation, toElevation, deltaElevation;
        int maxCount;
        std::size_t count;
    } cases[] = {
        {"a closed horizontal circle", 0, 0, 5, 0, 0, 0, 360, 73},
        {"zero deltas", 10, 10, 0, 20, 20, 0, 360, 1},
        {"the count first", 0, 0, 5, 0, 0, 0, 10, 10},
        {"an arc", 0, 90, 10, 0, 0, 0, 360, 10},
        {"a count of 0 and an offset that never advances", 0, 90, 0, 0, 0, 0, 0, 1},
        {"a negative count and a step backward", 0, 0, 0, 0, 45, -1, -5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Vector3> points =
            controller->GetOrbitPositions(c.fromPolar, c.toPolar, c.deltaPolar, c.fromElevation, c.toElevation,
                                          c.deltaElevation, c.maxCount, true);
        // Stops the test on a wrong count, before front() could be called on an empty result.
        ASSERT_EQ(c.count, points.size());
        // The conversion takes radians while the orbit call takes degrees, hence the factor pi /
        // 180.
        const float polar = c.fromPolar * 0.017453292f;
        const float elevation = c.fromElevation * 0.017453292f;
        ExpectNear(SphericalArrangementController::SphericalToCartesian(2.0f, polar, elevation), points.front());
    }
    const std::vector<Vector3> circle = controller->GetOrbitPositions(0, 0, 5, 0, 0, 0, 360, true);
    // The first point lies at 0 degrees and the last at 360, so they coincide. Index 18 is 18 * 5
    // = 90 degrees, which points along z at the radius of 2.
    ExpectNear(circle.front(), circle.back());
    ExpectNear({0, 0, 2}, circle[18]);
}

TEST_F(SphericalArrangementTest, LinearUpdaterTurnsByItsSpeedPerPhysicsStep)
{
    SphericalArrangementController* controller = AddController(0, 0);
    auto* updater = AddUpdater<Game::SphericalArrangementLinearUpdater>(controller);
    // Only the polar speed is set, so the elevation must stay at 0.
    engine::FieldList(*updater).Get<float>("_movePolarSpeed") = 1.0f;
    controller->GetGameObject()->SetActive(true);
    // The speed is in degrees per step and isn't scaled by the step's length: 90 steps give 90
    // degrees, where scaling by 0.02 would give 1.8.
    RunFrames(90);
    EXPECT_NEAR(90.0f, controller->Polar(), 1e-3f);
    EXPECT_FLOAT_EQ(0.0f, controller->Elevation());
    ExpectNear({0, 0, 1}, target->Position(), 1e-3f);
}

TEST_F(SphericalArrangementTest, PingPongSwingsToTheRangeAndBackOncePerPeriodFromItsPhase)
{
    for (const float phase : {0.0f, 0.5f}) {
        SCOPED_TRACE(testing::Message() << "phase " << phase);
        // Each phase gets its own controller, destroyed at the end of the pass. The frame count
        // carries over from the first pass, yet the second expects matching times, so the swing is
        // timed from its own start.
        SphericalArrangementController* controller = AddController(20, 0);
        auto* updater = AddUpdater<Game::SphericalArrangementPingPongUpdater>(controller);
        engine::FieldList fields(*updater);
        // Straight curves make the angle proportional to the progress, so the expected values can
        // be worked out by hand.
        fields.Get<engine::AnimationCurve>("_polarPingPongAnimationCurve") = engine::AnimationCurve::Linear(0, 0, 1, 1);
        fields.Get<engine::AnimationCurve>("_elevationPingPongAnimationCurve") =
            engine::AnimationCurve::Linear(0, 0, 1, 1);
        // Only the polar swing is shifted, so the elevation checks are the same for both phases.
        fields.Get<float>("_initialPolarOffset") = phase;
        controller->GetGameObject()->SetActive(true);

        // A swing covers 10 degrees in 25 frames, or 0.4 a frame. Without a phase the polar angle
        // rises from 20 to 20.4; with a phase of 0.5 it starts at the far end and falls from 30 to
        // 29.6.
        RunFrames(1);
        EXPECT_NEAR(phase == 0.0f ? 20.4f : 29.6f, controller->Polar(), 1e-3f);
        EXPECT_NEAR(0.4f, controller->Elevation(), 1e-3f);
        RunFrames(24);
        EXPECT_NEAR(phase == 0.0f ? 30.0f : 20.0f, controller->Polar(), 1e-3f) << "half a period";
        EXPECT_NEAR(10.0f, controller->Elevation(), 1e-3f);
        // Frame 49 is one short of the full period of 50, so the angle is where it was after frame
        // 1, now moving the other way.
        RunFrames(24);
        EXPECT_NEAR(phase == 0.0f ? 20.4f : 29.6f, controller->Polar(), 1e-3f);
        engine::DestroyImmediate(controller->GetGameObject());
    }
}
