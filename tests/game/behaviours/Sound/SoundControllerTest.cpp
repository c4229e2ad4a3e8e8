/*
 * Exercises how the sound controller mutes through the manager's master volume, keeps players by
 * name and passes channel calls on. The mute tests build a fresh controller over the shared
 * manager, because a controller remembers the master level it finds at construction. The registry
 * tests use players that write to one shared journal, which shows the order of calls across
 * players as well as their number.
 */
#include "game/behaviours/Sound/SoundController.h"

#include <limits>
#include <string>
#include <vector>

#include "SoundFixture.h"
#include "game/behaviours/Sound/SoundPlayerBase.h"
#include "game/utilities/LogCapture.h"

using Game::SoundController;

namespace {

// The master level while muted. Infinities of the same sign compare equal, so exact comparison
// works.
constexpr float kMinusInfinity = -std::numeric_limits<float>::infinity();

// Journals what the controller asks of it.
class JournalPlayer : public Game::SoundPlayerBase {
public:
    // Must be set before the first call, since Note uses it unchecked; AddJournalPlayer does so.
    std::vector<std::string>* journal = nullptr;

    void Execute() override { Note("Execute"); }
    void ManualUpdate() override { Note("ManualUpdate"); }
    void Pause() override { Note("Pause"); }
    void Resume() override { Note("Resume"); }

private:
    // Entries carry the object's name, not the registered one, so "Zeta.Execute" shows which
    // object answered to "z".
    void Note(const char* what) { journal->push_back(Name() + "." + what); }
};

class SoundControllerTest : public SoundFixture {
protected:
    JournalPlayer* AddJournalPlayer(const std::string& name)
    {
        auto* player = engine::GameObject::Create(name)->AddComponent<JournalPlayer>();
        player->journal = &journal;
        return player;
    }

    std::vector<std::string> journal;
};

} // namespace

// A mute copies the current master level aside, then silences the master; an unmute brings the
// kept level back and leaves minus infinity in its place. Neither checks whether it is already in
// that state, so repeated calls lose the audible level.
TEST_F(SoundControllerTest, MuteParksTheMasterLevelAndUnmuteRestoresTheLevelSetAside)
{
    const struct Case {
        const char* steps;  // m: mute, u: unmute, x: master set to -6
        float master;
    } cases[] = {
        {"mu", -3.0f},          // back where it was
        {"muu", kMinusInfinity}, // the kept level is minus infinity after an unmute
        {"mmu", kMinusInfinity}, // the second mute sets minus infinity aside
        {"xu", -3.0f},          // the level kept at construction
        {"xmu", -6.0f},
        {"m", kMinusInfinity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        // The level has to be reset before the controller is built: the previous case may have
        // left it at minus infinity or -6, and the constructor keeps what it finds.
        manager->SetMasterVolume(-3.0f);
        SoundController fresh(*manager);
        for (const char* step = c.steps; *step != '\0'; ++step) {
            if (*step == 'x') {
                // Setting the master doesn't touch the kept level. In "xu" the unmute therefore
                // returns to -3, while in "xmu" the mute first sets -6 aside.
                fresh.SetMasterVolume(-6.0f);
            } else {
                fresh.SetMuted(*step == 'm');
            }
        }
        EXPECT_EQ(c.master, manager->MasterVolume());
    }
}

TEST_F(SoundControllerTest, MutedPlaysAreRefusedAndTheMuteIsLoggedWithBothLevels)
{
    manager->SetMasterVolume(-3.0f);
    SoundController fresh(*manager);
    LogCapture log;
    fresh.SetMuted(true);
    EXPECT_EQ(SoundController::kRefusedChannel, fresh.PlaySe("Short"));
    fresh.SetMuted(false);
    EXPECT_LE(0, fresh.PlaySe("Short"));
    ASSERT_EQ(2u, log.messages.size());
    // Both levels are logged as they stand after the change. The count of two also shows that the
    // refused play adds no message.
    EXPECT_EQ("[SoundController.SetMuted] muted, True, master volume: -inf, tmp master volume: -3",
              log.messages[0].text);
    EXPECT_EQ("[SoundController.SetMuted] muted, False, master volume: -3, tmp master volume: -inf",
              log.messages[1].text);
}

TEST_F(SoundControllerTest, RegistryKeepsTheFirstPlayerPerNameAndStepsThemInRegistrationOrder)
{
    JournalPlayer* zeta = AddJournalPlayer("Zeta");
    JournalPlayer* alpha = AddJournalPlayer("Alpha");
    JournalPlayer* late = AddJournalPlayer("Late");
    JournalPlayer* replacement = AddJournalPlayer("Replacement");
    controller->RegisterSoundPlayer("z", zeta);
    controller->RegisterSoundPlayer("a", alpha);
    // Without force a second registration under a taken name is dropped, so Late enters the
    // registry only through PlaySe below.
    controller->RegisterSoundPlayer("z", late);
    controller->ExecSoundPlayer("z");
    controller->ExecSoundPlayer("unknown");
    // Passing a player registers it under "Short" but doesn't execute it: the journal has no
    // "Late.Execute".
    controller->PlaySe("Short", late);
    controller->ManualUpdate();
    EXPECT_EQ((std::vector<std::string>{"Zeta.Execute", "Zeta.ManualUpdate", "Alpha.ManualUpdate",
                                        "Late.ManualUpdate"}),
              journal)
        << "the first registration wins; playing registers under the sound name";

    journal.clear();
    // The replacement takes over Zeta's first position instead of moving to the end, and Zeta is
    // no longer called.
    controller->RegisterSoundPlayer("z", replacement, true);
    controller->PauseAllSe();
    controller->ResumeAllSe();
    EXPECT_EQ((std::vector<std::string>{"Replacement.Pause", "Alpha.Pause", "Late.Pause", "Replacement.Resume",
                                        "Alpha.Resume", "Late.Resume"}),
              journal)
        << "force replaces the entry where it stands";
}

TEST_F(SoundControllerTest, ADestroyedPlayerIsSkippedAndKeepsItsNameBound)
{
    JournalPlayer* first = AddJournalPlayer("First");
    controller->RegisterSoundPlayer("Short", first);
    // Destroyed while still registered. The entry stays and holds the name, so the PlaySe below
    // can't bind Next to it.
    engine::DestroyImmediate(first->GetGameObject());
    JournalPlayer* next = AddJournalPlayer("Next");
    controller->PlaySe("Short", next);
    controller->ManualUpdate();
    controller->ExecSoundPlayer("Short");
    EXPECT_TRUE(journal.empty()) << "the next level's player is not stepped through the dead entry";
    EXPECT_EQ(nullptr, controller->ResolveSoundPlayer("Short"));

    // Removing the dead entry frees the name, and the next play can register its player.
    controller->UnregisterSoundPlayer("Short");
    controller->PlaySe("Short", next);
    EXPECT_EQ(next, controller->ResolveSoundPlayer("Short"));
}

TEST_F(SoundControllerTest, NegativeChannelsAreIgnored)
{
    const int channel = controller->PlaySe("Long", -12.0f, true);
    RunFrames(1);
    for (const int none : {-1, SoundController::kRefusedChannel}) {
        controller->StopSe(none);
        controller->SetVolume(none, 0.0f);
        controller->SetPitch(none, 2.0f);
    }
    // A frame is run so that a change wrongly applied to some channel would have reached the mixer
    // before the checks.
    RunFrames(1);
    EXPECT_TRUE(Channel(channel).Playing);
    EXPECT_FLOAT_EQ(-12.0f, Channel(channel).Volume);
}
