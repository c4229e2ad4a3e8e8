#pragma once

#include "engine/core/SceneTest.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace behaviours_test {

// Scene objects that live through frames of a fixed length, particle systems stepped as the
// application steps them; time scale 1 again afterwards.
class FrameStepping : public scene_test::SceneTest {
protected:
    FrameStepping() { loop_.AnimationHook().Subscribe(&engine::ParticleSystem::StepAll); }

    static constexpr double kFrame = 0.02;

    void TearDown() override
    {
        engine::Time::SetTimeScale(1);
        SceneTest::TearDown();
    }

    void RunFrame(double length = kFrame)
    {
        elapsed_ += length;
        loop_.RunFrame(length, elapsed_);
    }

    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            RunFrame();
        }
    }

    engine::FrameLoop loop_;
    double elapsed_ = 0.0;
};

} // namespace behaviours_test
