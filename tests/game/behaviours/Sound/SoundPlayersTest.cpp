/*
 * Runs the sound players against the fixture's manager and controller, and judges them by the
 * mixer channel as well as by their own state. Execute obtains a channel through the controller
 * and the player remembers its id; later calls act on that id. Changes reach the channel when
 * frames are stepped, so most checks on a channel follow RunFrames. IsPlaying says only that a
 * player still holds an id, not that anything sounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundFixture.h"
#include "engine/core/ProgrammingError.h"
#include "game/behaviours/Sound/SoundPlayer.h"
#include "game/behaviours/Sound/SoundPlayerFader.h"
#include "game/behaviours/Sound/SoundPlayerInterval.h"
#include "game/behaviours/Sound/SoundUtilities.h"

using Game::SoundPlayer;
using Game::SoundPlayerFader;
using Game::SoundPlayerInterval;

namespace {

// Counts its plays.
class CountingIntervalPlayer : public SoundPlayerInterval {
public:
    int plays = 0;
    // Counts each request to play, whatever channel comes back.
    int PlaySe() override
    {
        ++plays;
        return SoundPlayerInterval::PlaySe();
    }
};

class SoundPlayersTest : public SoundFixture {
protected:
    // V is deduced from the argument and must match the field's type, so a float field needs 0.0f
    // and not 0.
    template <class T, class V>
    static void Set(T* player, const char* field, V value)
    {
        engine::FieldList(*player).template Get<V>(field) = value;
    }
};

} // namespace

TEST_F(SoundPlayersTest, PlaysOnEveryThirdExecuteWithAPlayIntervalOfThree)
{
    auto* player = AddPlayer<SoundPlayer>("Coin", {"Short"});
    Set(player, "_playInterval", 3);
    std::vector<bool> played;
    for (int i = 0; i < 6; ++i) {
        // Forgetting the channel first makes IsPlaying speak for this Execute alone; otherwise it
        // would stay true after the third. The count toward the interval survives the call.
        player->SoftAbort();
        player->Execute();
        played.push_back(player->IsPlaying());
    }
    EXPECT_EQ((std::vector<bool>{false, false, true, false, false, true}), played);
}

TEST_F(SoundPlayersTest, IsPlayingOutlivesTheSoundUntilTheChannelIsForgotten)
{
    auto* player = AddPlayer<SoundPlayer>("Coin", {"Short"});
    player->Execute();
    const int channel = player->CurrentChannelId();
    // 32 frames are 0.5 s, twice the length of the clip.
    RunFrames(32);
    EXPECT_FALSE(Channel(channel).Busy()) << "the 0.25 s clip has ended";
    EXPECT_TRUE(player->IsPlaying());
    player->SoftAbort();
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(SoundPlayersTest, IntervalPlayerPlaysOncePerIntervalOfUnscaledTimeAtTimeScaleZero)
{
    engine::Time::SetTimeScale(0.0f);
    auto* player = AddPlayer<CountingIntervalPlayer>("Pen", {"Short"});
    // 128 frames are 2 s. Plays fall on frames 0, 32, 64 and 96, and the next is due just after
    // the loop.
    for (int frame = 0; frame < 128; ++frame) {
        player->TryExecute();
        RunFrames(1);
    }
    EXPECT_EQ(4, player->plays) << "2 s of drawing at 0.5 s";

    player->TryExecute();
    player->TryExecute();
    EXPECT_EQ(5, player->plays) << "the interval runs again";
    player->TryExecute(true);
    EXPECT_EQ(6, player->plays) << "force drops the running interval";

    auto* silent = AddPlayer<CountingIntervalPlayer>("Off", {"Short"});
    // An interval of zero switches the player off, and even force doesn't override that.
    Set(silent, "_interval", 0.0f);
    silent->TryExecute(true);
    EXPECT_EQ(0, silent->plays);
}

TEST_F(SoundPlayersTest, FaderRisesFromItsBottomLevelOverUnscaledTimeAndHoldsWhilePaused)
{
    engine::Time::SetTimeScale(0.0f);
    auto* fader = AddPlayer<SoundPlayerFader>("Wind", {"Long"});
    Set(fader, "_volume", -2.0f);
    Set(fader, "_loop", true);
    // This offset is added to the fading level, so a target of -2 ends at -3.
    fader->SetDecreaseVolume(-1.0f);
    fader->Execute();
    const int channel = fader->CurrentChannelId();
    RunFrames(1);
    EXPECT_FLOAT_EQ(-10.0f, Channel(channel).Volume) << "the bottom level, set without the offset";

    // Together with the frame above this makes 16 frames, or 0.25 s. Halfway from -10 to -2 is -6,
    // and the offset brings it to -7.
    RunFrames(15);
    EXPECT_NEAR(-6.0f - 1.0f, fader->Volume(), 1e-4f) << "half of the 0.5 s rise, plus the offset";
    fader->Execute();
    EXPECT_EQ(channel, fader->CurrentChannelId()) << "a second Execute during the fade-in does nothing";

    fader->Pause();
    // Pausing drops the channel to -100 while the fader keeps its own level. These 0.25 s would
    // have finished the rise had it gone on.
    RunFrames(16);
    EXPECT_FLOAT_EQ(-100.0f, Channel(channel).Volume);
    EXPECT_NEAR(-7.0f, fader->Volume(), 1e-4f) << "held while paused";
    fader->Resume();
    RunFrames(16);
    EXPECT_FLOAT_EQ(-3.0f, fader->Volume()) << "_volume plus the offset";
    // One more frame carries the final level to the channel, as the manager is stepped ahead of
    // the controller.
    RunFrames(1);
    EXPECT_FLOAT_EQ(-3.0f, Channel(channel).Volume);

    fader->Abort();
    // The fade-out is still running after 0.25 s and over by 0.625 s. The sound loops, so it can't
    // have ended by itself.
    RunFrames(16);
    EXPECT_TRUE(Channel(channel).Busy()) << "fading out through the manager";
    RunFrames(24);
    EXPECT_FALSE(Channel(channel).Busy());
}

TEST_F(SoundPlayersTest, StopSamePlayersShareAChannelSoEitherAbortStopsIt)
{
    auto* first = AddPlayer<SoundPlayer>("Left", {"Long"});
    auto* second = AddPlayer<SoundPlayer>("Right", {"Long"});
    first->Execute();
    RunFrames(1);
    // The same clip is already playing, so the second player gets the first one's channel instead
    // of a new one.
    second->Execute();
    EXPECT_EQ(first->CurrentChannelId(), second->CurrentChannelId());
    RunFrames(1);
    first->Abort();
    RunFrames(1);
    EXPECT_FALSE(Channel(second->CurrentChannelId()).Busy());
    // Nobody told the second player that its sound was stopped, so it still holds the id.
    EXPECT_TRUE(second->IsPlaying());
}

TEST_F(SoundPlayersTest, DestroyingAPlayerStopsItsSoundAndDestroyingAFaderFadesIt)
{
    auto* player = AddPlayer<SoundPlayer>("Hit", {"Long"});
    auto* fader = AddPlayer<SoundPlayerFader>("Wind", {"Long"});
    // Both play the same clip and would otherwise share a channel, which would hide the difference
    // between the two endings.
    Set(player, "_stopSame", false);
    Set(fader, "_stopSame", false);
    player->Execute();
    fader->Execute();
    const int playerChannel = player->CurrentChannelId();
    const int faderChannel = fader->CurrentChannelId();
    ASSERT_NE(playerChannel, faderChannel);
    // At 0.625 s the fader's 0.5 s rise is complete before it is destroyed.
    RunFrames(40);

    engine::DestroyImmediate(player->GetGameObject());
    engine::DestroyImmediate(fader->GetGameObject());
    RunFrames(1);
    EXPECT_FALSE(Channel(playerChannel).Busy());
    EXPECT_TRUE(Channel(faderChannel).Busy());
    // By now 81 frames, about 1.27 s, have passed. The clip lasts 2 s, so the fade ended it and
    // not its length.
    RunFrames(40);
    EXPECT_FALSE(Channel(faderChannel).Busy());
}

TEST_F(SoundPlayersTest, FunctionSoundExecutesTheUIClickPlayerWhenThereIsOne)
{
    // No click player is registered yet, and the call has to pass quietly.
    Game::SoundUtilities::PlayFunctionSe();
    auto* click = AddPlayer<SoundPlayer>("Click", {"Short"});
    controller->RegisterSoundPlayer(Game::SoundUtilities::UI_FUNCTION_SOUND_NAME, click);
    Game::SoundUtilities::PlayFunctionSe();
    EXPECT_TRUE(click->IsPlaying());

    locator->Clear();
    // Clears the id from the earlier click, so that IsPlaying reflects only the call that follows.
    click->SoftAbort();
    Game::SoundUtilities::PlayFunctionSe();
    EXPECT_FALSE(click->IsPlaying()) << "no controller: nothing";
}

TEST_F(SoundPlayersTest, WithoutAControllerPlayersDoNothing)
{
    // The registry is emptied before the player exists, so its setup can't find a controller
    // either.
    locator->Clear();
    auto* player = AddPlayer<SoundPlayerFader>("Orphan", {"Short"});
    player->Execute();
    player->Pause();
    player->Resume();
    player->SetPitch(2.0f);
    player->Abort();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(nullptr, player->GetSoundController());
}

TEST_F(SoundPlayersTest, TheBaseLeavesResourceNamesAndSoundDataToSubclasses)
{
    auto* base = engine::GameObject::Create("Base")->AddComponent<Game::SoundPlayerBase>();
    EXPECT_THROW(base->UpdateResourceNames(), engine::ProgrammingError);
    EXPECT_THROW(base->BuildSoundData(), engine::ProgrammingError);
    // Unlike the two calls above, playing on the base doesn't throw; it returns -1, a channel
    // number the controller ignores.
    EXPECT_EQ(-1, base->PlaySe());
}
