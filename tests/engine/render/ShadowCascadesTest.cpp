/*
 * Fits shadow cascades to a camera view and checks the numbers that come out: where each slice
 * ends, where its corners land in the shadow map, and how the map's texel grid moves with the
 * camera. The tests share a tilted view, a sun rotation and caster bounds, and vary only the
 * settings or the one input under test. Nothing is drawn, so they need no render fixture.
 */
#include "engine/render/ShadowCascades.h"

#include "engine/core/MathExpect.h"
#include "engine/render/CameraView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::test {
namespace {

// The position is a parameter so that the texel test can nudge the camera. The far plane at 100 is
// what cuts the 500 unit case short.
CameraView TiltedView(const Vector3& position = {1, 4, -6})
{
    CameraView view;
    view.position = position;
    view.rotation = Quaternion::Euler(20, 10, 0);
    view.pixelRect = {0, 0, 160, 120};
    view.farClipPlane = 100.0f;
    return view;
}

const Quaternion kSun = Quaternion::Euler(50, 30, 0);
const Bounds kCasters(Vector3::zero, {10, 4, 10});

TEST(ShadowCascadesTest, SlicesEndByTheSplitsUpToTheShadowDistanceOrTheFarPlane)
{
    struct Case {
        int asked;
        float distance;
        std::vector<float> ends;
    };
    // A count of 0 is treated as 1, and 3 as 2. Two cascades split at a third of the distance, 10
    // of 30. Four split at 0.067, 0.2 and 0.467 of it, which for 30 gives 2.01, 6 and 14.01.
    const Case cases[] = {
        {1, 30.0f, {30.0f}},
        {0, 30.0f, {30.0f}},
        {2, 30.0f, {10.0f, 30.0f}},
        {3, 30.0f, {10.0f, 30.0f}},
        {4, 30.0f, {2.01f, 6.0f, 14.01f, 30.0f}},
        {1, 500.0f, {100.0f}},
    };
    for (const Case& c : cases) {
        const auto cascades = ShadowCascades::Fit(TiltedView(), kSun, kCasters, {c.distance, c.asked, 1024, 0.05f});
        ASSERT_EQ(c.ends.size(), cascades.size()) << c.asked;
        for (std::size_t i = 0; i < cascades.size(); ++i) {
            EXPECT_NEAR(c.ends[i], cascades[i].end, 1e-3f) << c.asked << " cascades, slice " << i;
        }
    }
    EXPECT_TRUE(ShadowCascades::Fit(TiltedView(), kSun, kCasters, {0.2f, 1, 1024, 0.05f}).empty())
        << "a distance inside the near plane shadows nothing";
}

// Every corner of each slice falls in that cascade's own square of the map, at a depth the
// map holds, and a caster far toward the light still lies within the map's depth.
TEST(ShadowCascadesTest, EachSliceMapsIntoItsOwnSquareWithCastersTowardTheLightInDepth)
{
    const CameraView view = TiltedView();
    // Forward turned by the sun's rotation is the way the light travels, so its negative leads
    // back toward the light.
    const Vector3 towardLight = -(kSun * Vector3::forward) * 40.0f;
    Bounds casters = kCasters;
    casters.Encapsulate(towardLight);
    const auto cascades = ShadowCascades::Fit(view, kSun, casters, {30.0f, 4, 1024, 0.0f});
    ASSERT_EQ(4u, cascades.size());
    float start = view.nearClipPlane;
    for (const ShadowCascade& cascade : cascades) {
        const Rect& square = cascade.pixels;
        // Four cascades share the 1024 map two by two, so each square is 512 texels wide.
        EXPECT_EQ(512.0f, square.width);
        for (const float depth : {start, cascade.end}) {
            for (const Vector3 viewport : {Vector3(0, 0, depth), Vector3(1, 1, depth), Vector3(0, 1, depth)}) {
                const Vector3 world = view.ViewportToWorldPoint(viewport);
                EXPECT_LE(Vector3::Distance(world, cascade.centre), cascade.radius * 1.0001f);
                // The result is used without dividing by w, with x and y running from 0 to 1 over
                // the whole map. Times 1024 they are texels, comparable with the square, give or
                // take half a texel.
                const Vector4 map = cascade.worldToShadow * Vector4(world.x, world.y, world.z, 1.0f);
                EXPECT_GE(map.x * 1024.0f, square.x - 0.5f);
                EXPECT_LE(map.x * 1024.0f, square.x + square.width + 0.5f);
                EXPECT_GE(map.y * 1024.0f, square.y - 0.5f);
                EXPECT_LE(map.y * 1024.0f, square.y + square.height + 0.5f);
                EXPECT_GT(map.z, 0.0f);
                EXPECT_LT(map.z, 1.0f);
            }
        }
        const Vector4 caster = cascade.worldToShadow * Vector4(towardLight.x, towardLight.y, towardLight.z, 1.0f);
        EXPECT_GE(caster.z, -1e-4f);
        // The next slice begins where this one ends; the first began at the near plane.
        start = cascade.end;
    }
}

// The squares sit on whole texels across the light, so a small move of the camera moves the
// map's texel grid not at all, or by whole texels.
TEST(ShadowCascadesTest, CascadesSitOnWholeTexelsSoShadowsStayStillAsTheCameraMoves)
{
    const auto before = ShadowCascades::Fit(TiltedView(), kSun, kCasters, {30.0f, 1, 1024, 0.05f});
    const auto after = ShadowCascades::Fit(TiltedView({1.013f, 4.007f, -6.02f}), kSun, kCasters, {30.0f, 1, 1024, 0.05f});
    ASSERT_EQ(1u, before.size());
    ASSERT_EQ(1u, after.size());
    // A single cascade has the whole map, so 1024 texels span the diameter of its sphere.
    const float texel = 2.0f * before[0].radius / 1024.0f;
    // Undoing the sun's rotation puts the shift in the light's own axes, where x and y run across
    // the map. Movement along z does not shift the grid, so it is left out below.
    const Vector3 shift = Quaternion::Inverse(kSun) * (after[0].centre - before[0].centre);
    for (const float across : {shift.x, shift.y}) {
        // The remainder is taken to the nearest multiple, so a shift of 2.999 texels gives -0.001
        // of a texel and not 0.999.
        EXPECT_NEAR(0.0f, std::remainder(across, texel), texel * 1e-2f) << across / texel << " texels";
    }
}

} // namespace
} // namespace engine::test
