/*
 * Steps a fade-out routine frame by frame on a silent output and checks the source's volume and
 * whether it still plays. The fixture prepares a playing source at volume 0.8, and its RunFrame
 * advances the loop by a sixtieth of a second. Two tests start the fade directly with a linear
 * curve; the last goes through AudioController.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/TestClip.h"
#include "engine/core/FieldList.h"
#include "engine/core/SceneTest.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/behaviours/Audio/AudioController.h"
#include "game/behaviours/Audio/AudioUtilities.h"

using engine::AudioSource;
using engine::GameObject;
using engine::Time;
using Utilities::AudioUtilities;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Doesn't clamp `t`: from 0.8 to 0 at 19/18 it gives about -0.044, the overshoot the first test
// expects the source to clamp.
float Linear(float from, float to, float t) { return from + (to - from) * t; }

class AudioFadeOutTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        engine::AudioSystem::SetOutput(&output_);
        source = GameObject::Create("Ambient")->AddComponent<AudioSource>();
        source->SetClip(MakeConstantClip(48000, 0.5, 1000));
        // A looping clip doesn't run out by itself, so when the source stops playing the fade has
        // done it.
        source->SetLoop(true);
        source->SetVolume(0.8f);
        source->Play();
        RunFrame();
    }
    void TearDown() override
    {
        // The time scale is static state and would carry over from a test that set it to 0.
        Time::SetTimeScale(1.0f);
        SceneTest::TearDown();
        // The system was given the address of a fixture member, so the pointer is cleared before
        // the fixture dies, but after the scene is torn down with its output still set.
        engine::AudioSystem::SetOutput(nullptr);
    }

    void RunFrame()
    {
        // Incremented first, so the n-th call passes n/60 as its second argument, starting at
        // 1/60.
        ++frame_;
        loop_.RunFrame(kFrame, kFrame * frame_);
    }

    void StartFade(float duration, AudioUtilities::Interpolation interpolate = &Linear)
    {
        engine::StartRoutine(*source, AudioUtilities::FadeOut(source, duration, std::move(interpolate)));
    }

    AudioSource* source = nullptr;

private:
    engine::AudioOutput output_{engine::AudioOutput::Kind::Silent};
    engine::FrameLoop loop_;
    int frame_ = 0;
};

} // namespace

TEST_F(AudioFadeOutTest, CountsItsFramesAtTheStartAndPausesOneFrameAfterReachingZero)
{
    std::vector<float> volumes;
    StartFade(0.3f);
    volumes.push_back(source->Volume());
    // The limit of 40 ends the loop if the fade never pauses; the size check below then fails
    // before any entry is indexed.
    while (source->IsPlaying() && volumes.size() < 40) {
        RunFrame();
        volumes.push_back(source->Volume());
    }
    // 0.3 s at 60 frames a second is 18 steps, and the first is taken inside StartFade. Entry n is
    // therefore 0.8 * (17 - n) / 18 up to n = 17: about 0.756 at 0, 0.044 at 16 and 0 at 17. Entry
    // 18 is the extra step and entry 19 the pause.
    ASSERT_EQ(20u, volumes.size()) << "paused at the 20th step";
    EXPECT_FLOAT_EQ(0.8f * 17.0f / 18.0f, volumes[0]);
    EXPECT_NEAR(0.8f / 18.0f, volumes[16], 1e-6f);
    EXPECT_EQ(0.0f, volumes[17]) << "0 on the 18th step";
    EXPECT_EQ(0.0f, volumes[18]) << "the extra step's overshoot is clamped by the source";
    EXPECT_EQ(0.0f, volumes[19]);
}

TEST_F(AudioFadeOutTest, HoldsAtTimeScaleZeroAndEndsAtOnceWithAZeroDurationToo)
{
    Time::SetTimeScale(0.0f);
    // Runs a frame at scale 0 so that the delta time is already 0 when the fade counts its frames:
    // 0.3 / 0 is infinite, and 0 / 0 further down is NaN.
    RunFrame();
    StartFade(0.3f);
    for (int i = 0; i < 30; ++i) {
        RunFrame();
    }
    EXPECT_FLOAT_EQ(0.8f, source->Volume()) << "an infinite frame count never moves the volume";
    EXPECT_TRUE(source->IsPlaying());

    // The held fade never ends by itself and would otherwise run beside the next one.
    engine::StopAllRoutines(*source);
    StartFade(0.0f);
    EXPECT_EQ(0.0f, source->Volume()) << "NaN frames: silenced and paused before the first wait";
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioFadeOutTest, ControllerSmoothsItsFadeAndReplayRestartsAtTheCreationVolume)
{
    // Created inactive, so the field is set before the component is created.
    GameObject* object = source->GetGameObject();
    object->SetActive(false);
    auto* controller = object->AddComponent<Utilities::AudioController>();
    engine::FieldList(*controller).Get<engine::Ref<AudioSource>>("_audioSource") = source;
    object->SetActive(true);
    source->Play();

    controller->FadeOut();
    for (int i = 0; i < 17; ++i) {
        RunFrame();
    }
    EXPECT_EQ(0.0f, source->Volume()) << "smooth step holds 0 on the extra step";
    controller->Replay();
    EXPECT_FLOAT_EQ(0.8f, source->Volume());
    // A leftover fade would act on a later frame, so checking straight after Replay would not
    // reveal it.
    for (int i = 0; i < 5; ++i) {
        RunFrame();
    }
    EXPECT_TRUE(source->IsPlaying()) << "the stopped fade no longer pauses it";
    EXPECT_FLOAT_EQ(0.8f, source->Volume());
}
