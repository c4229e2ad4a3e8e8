/*
 * Checks how a fighter's movement sound follows its speed and how it starts, stops and pauses. The
 * attribute tests call the speed to pitch and decibel mapping directly. The controller tests wire
 * a short begin sound and a long continuous one, call Moving, and then compare the players' own
 * state with the audio channels beneath them, since a player may have let go of a channel that is
 * still sounding or has passed to another sound.
 */
#include "game/fighters/CharacterMoveSoundController.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Template.h"
#include "game/behaviours/Sound/SoundFixture.h"
#include "game/behaviours/Sound/SoundPlayer.h"

using Game::CharacterMoveSoundController;
using Game::SoundPlayer;
using Attribute = CharacterMoveSoundController::SoundPlayerAttribute;

namespace {

// Straight curves from 0 to 1 make a curve's output equal to its input, so expected values can be
// worked out by hand.
Attribute LinearAttribute()
{
    Attribute attribute;
    attribute.PitchCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    attribute.DecreaseVolumeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    return attribute;
}

TEST(CharacterMoveSoundAttributeTest, PitchRisesAndDampingFallsWithSpeedBetweenTheTwoSpeeds)
{
    const Attribute attribute = LinearAttribute();
    struct Case {
        float speed;
        float pitch;
        float decibels;
    };
    // Speeds 10 to 50 map onto 0 to 1 along the curve, with pitch 0.5 plus the curve value and
    // decibels -10 plus ten times it. Speed 30 is halfway, giving 1.0 and -5. Speeds 0 and 80 lie
    // outside and take the values of the nearer end.
    for (const Case& c : {Case{0, 0.5f, -10}, Case{10, 0.5f, -10}, Case{30, 1.0f, -5}, Case{50, 1.5f, 0},
                          Case{80, 1.5f, 0}}) {
        EXPECT_FLOAT_EQ(c.pitch, attribute.PitchAt(c.speed)) << c.speed;
        EXPECT_FLOAT_EQ(c.decibels, attribute.DecreaseVolumeAt(c.speed)) << c.speed;
    }
}

TEST(CharacterMoveSoundAttributeTest, EqualSpeedsReadTheCurvesAtTheirStart)
{
    Attribute attribute;
    attribute.PitchCurve = engine::AnimationCurve::Linear(0, 0.25f, 1, 1);
    attribute.DecreaseVolumeCurve = engine::AnimationCurve::Linear(0, 0.5f, 1, 1);
    // With both ends equal the speed range has no width to divide by. The curve is then read at
    // its start whatever the speed: 0.5 + 0.25 gives 0.75, and -10 + 10 * 0.5 gives -5.
    attribute.MaxSpeedMagForMaxPitch = attribute.MinSpeedMagForMinPitch;
    attribute.MaxSpeedMagForMaxDecreaseVolume = attribute.MinSpedMagForMinDecreaseVolume;
    for (float speed : {0.0f, 10.0f, 100.0f}) {
        EXPECT_FLOAT_EQ(0.75f, attribute.PitchAt(speed)) << speed;
        EXPECT_FLOAT_EQ(-5.0f, attribute.DecreaseVolumeAt(speed)) << speed;
    }
}

// A move sound whose begin player plays "Short" and continuous player "Long".
class CharacterMoveSoundControllerTest : public SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        move_ = engine::GameObject::Create("MoveSound")->AddComponent<CharacterMoveSoundController>();
        Attribute begin = LinearAttribute();
        begin.SoundPlayerPrefab = PlayerTemplate("Short");
        Attribute continuous = LinearAttribute();
        continuous.SoundPlayerPrefab = PlayerTemplate("Long");
        // The attributes are private fields, so they are written through FieldList, and before
        // Initialize, which is called once both are in place.
        engine::FieldList(*move_).Get<Attribute>("_beginSoundPlayerAttribute") = begin;
        engine::FieldList(*move_).Get<Attribute>("_continousSoundPlayerAttribute") = continuous;
        move_->Initialize();
    }

    static std::shared_ptr<SoundPlayer> PlayerTemplate(const std::string& sound)
    {
        // The sound name is spliced between the quotes of the JSON list, so "Short" yields
        // ["Short"].
        std::shared_ptr<engine::Template> player(engine::Template::Read(
            R"({ "name": "Player", "components": [{ "type": "Game::SoundPlayer", "_audioFileNames": [")" + sound +
                R"("] }] })",
            "Player.json", nullptr));
        // Shares ownership of the template while pointing at its player component, so the template
        // outlives this function.
        return std::shared_ptr<SoundPlayer>(player, player->Root().GetComponent<SoundPlayer>());
    }

    // Reads the pitch from the channel's audio source instead of the player, which shows what is
    // really applied to the sound.
    float ChannelPitch(int channel) const
    {
        return manager->GetTransform()
            ->Find("SeChannel" + std::to_string(channel))
            ->GetGameObject()
            ->GetComponent<engine::AudioSource>()
            ->Pitch();
    }

    CharacterMoveSoundController* move_ = nullptr;
};

TEST_F(CharacterMoveSoundControllerTest, SpeedRetunesOnlyChannelsStillPlayingTheMoveSounds)
{
    move_->Moving();
    SoundPlayer& begin = *move_->BeginSoundPlayer();
    SoundPlayer& continuous = *move_->ContinuousSoundPlayer();
    ASSERT_TRUE(begin.IsPlaying());
    ASSERT_TRUE(continuous.IsPlaying());
    move_->ControlSoundWithSpeed(50);
    EXPECT_FLOAT_EQ(1.5f, ChannelPitch(begin.CurrentChannelId()));
    EXPECT_FLOAT_EQ(1.5f, ChannelPitch(continuous.CurrentChannelId()));

    // Long enough for the short sound to finish and free its channel, which the next sound then
    // takes. The assertion confirms the reuse, as the test means nothing without it.
    RunFrames(32);
    const int reused = controller->PlaySe("Long", 0.0f, false, false);
    ASSERT_EQ(begin.CurrentChannelId(), reused) << "the short begin sound's channel went to another sound";
    move_->ControlSoundWithSpeed(10);
    // The new sound keeps its pitch of 1.0 although the begin player still remembers this
    // channel's id. The begin player's own volume still follows the speed, as the last check
    // shows.
    EXPECT_FLOAT_EQ(1.0f, ChannelPitch(reused));
    EXPECT_FLOAT_EQ(0.5f, ChannelPitch(continuous.CurrentChannelId()));
    EXPECT_FLOAT_EQ(-10.0f, begin.Volume());
}

TEST_F(CharacterMoveSoundControllerTest, StoppingLetsTheBeginSoundPlayOutAndStopsTheContinuousOne)
{
    move_->Moving();
    // The ids are saved while both sounds play, so the channels can be checked after the players
    // have stopped.
    const int beginChannel = move_->BeginSoundPlayer()->CurrentChannelId();
    const int continuousChannel = move_->ContinuousSoundPlayer()->CurrentChannelId();
    move_->Stopping();
    RunFrames(2);
    EXPECT_FALSE(move_->BeginSoundPlayer()->IsPlaying());
    EXPECT_FALSE(move_->ContinuousSoundPlayer()->IsPlaying());
    // Neither player counts as playing any more, but the begin sound's channel stays busy until
    // its clip ends, while the continuous one is cut off.
    EXPECT_TRUE(Channel(beginChannel).Busy());
    EXPECT_FALSE(Channel(continuousChannel).Busy());

    move_->Pause();
    move_->Moving();
    EXPECT_FALSE(move_->ContinuousSoundPlayer()->IsPlaying()) << "paused, nothing starts";
}

} // namespace
