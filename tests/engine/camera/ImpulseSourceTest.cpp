/*
 * Checks that an impulse from an ImpulseSource moves the shown camera through its ImpulseListener,
 * and that the movement is a passing offset. The source is triggered between frames, then the real
 * camera is compared frame by frame with the rest position plus velocity times the source's shape
 * curve. A second test covers listeners that are disabled or destroyed when the impulse is sent.
 */
#include "engine/camera/ImpulseSource.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/camera/ImpulseListener.h"
#include "engine/core/Destroy.h"
#include "RigTest.h"

namespace engine::test {
namespace {

class ImpulseSourceTest : public RigTest {};

struct Generation {
    const char* name;
    std::function<void(ImpulseSource&)> generate;
    // The offset expected where the shape curve is at 1.
    Vector3 velocity;
};

TEST_F(ImpulseSourceTest, ShakesTheListeningCameraByVelocityAndShapeThenLeavesItAtRest)
{
    AddBrain();
    const Vector3 rest{0, 1, -10};
    VirtualCamera* vcam = AddVirtualCamera("Shaken", rest);
    vcam->GetGameObject()->AddComponent<ImpulseListener>();
    ImpulseSource* source = GameObject::Create("Source")->AddComponent<ImpulseSource>();
    source->m_ImpulseDuration = 0.5f;
    RunFrames(1);

    const Generation generations[] = {
        {"default velocity", [](ImpulseSource& s) { s.GenerateImpulse(); }, {0, -1, 0}},
        {"default velocity times force", [](ImpulseSource& s) { s.GenerateImpulse(2.5f); }, {0, -2.5f, 0}},
        {"given velocity", [](ImpulseSource& s) { s.GenerateImpulse(Vector3{1, 0, 2}); }, {1, 0, 2}},
    };
    // The three cases share one source and camera, so anything left over from one impulse would
    // upset the next.
    for (const Generation& generation : generations) {
        SCOPED_TRACE(generation.name);
        generation.generate(*source);
        float largest = 0.0f;
        // 32 frames of 1/64 s make up the half-second impulse.
        for (int frame = 1; frame < 32; ++frame) {
            RunFrames(1);
            // Progress through the impulse runs from 0 to 1 over its duration: frame 16 is 0.25 s
            // in, so the curve is read at 0.5.
            const Vector3 expected = rest + generation.velocity * source->m_ImpulseShape.Evaluate(frame / 32.0f);
            ASSERT_TRUE(Near(Shown()->Position(), expected, 1e-5f)) << "frame " << frame;
            largest = std::max(largest, Vector3::Distance(Shown()->Position(), rest));
            ASSERT_TRUE(vcam->GetTransform()->Position().Equals(rest)) << "the camera's own pose stays put";
        }
        // The comparison above would also pass with a curve that stays at zero, so this demands
        // that the shake gets close to its full velocity.
        EXPECT_GT(largest, 0.9f * generation.velocity.Magnitude());
        // Frame 32 reaches the end of the duration, where the offset must be gone entirely, hence
        // the exact comparison.
        RunFrames(1);
        EXPECT_TRUE(Shown()->Position().Equals(rest));
    }
}

TEST_F(ImpulseSourceTest, SkipsListenersDisabledOrDestroyedBeforeItIsSent)
{
    AddBrain();
    VirtualCamera* shown = AddVirtualCamera("Shown", Vector3::zero, 20);
    ImpulseListener* disabled = shown->GetGameObject()->AddComponent<ImpulseListener>();
    VirtualCamera* gone = AddVirtualCamera("Gone", Vector3::zero, 10);
    gone->GetGameObject()->AddComponent<ImpulseListener>();
    ImpulseSource* source = GameObject::Create("Source")->AddComponent<ImpulseSource>();
    RunFrames(1);

    DestroyImmediate(gone->GetGameObject());
    disabled->SetEnabled(false);
    source->GenerateImpulse();
    // Enabled again before any frame runs: what counts is the listener's state when the impulse is
    // generated, so it must not pick this one up late.
    disabled->SetEnabled(true);
    for (int frame = 0; frame < 16; ++frame) {
        RunFrames(1);
        ASSERT_TRUE(Shown()->Position().Equals(Vector3::zero));
    }
}

} // namespace
} // namespace engine::test
