/*
 * Gives the sound tests a full sound stack that runs without being heard, on generated WAV clips
 * in a temporary assets root. SetUp installs the output and writes the clips before starting the
 * manager, waits for loading to finish, and only then builds the controller and registers it.
 * RunFrames drives everything by hand, so sound time moves only when a test asks for it.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TemporaryAssetsRoot.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavBytes.h"
#include "engine/core/FieldList.h"
#include "engine/core/SceneTest.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/behaviours/Sound/SoundController.h"
#include "game/hypercasual/SoundManager.h"
#include "game/utilities/ServiceLocator.h"

// The real sound manager on the silent backend, started with clips "Short" (0.25 s) and "Long"
// (2 s) loaded, a controller over it in the service registry, and frames of 1/64 s in which the
// mixer, the manager and then the controller are stepped, as the game's owners do.
class SoundFixture : public scene_test::SceneTest {
protected:
    // A power of two is exact in binary, so 16 frames make exactly 0.25 s and no rounding error
    // builds up.
    static constexpr double kFrame = 1.0 / 64.0;

    void SetUp() override
    {
        SceneTest::SetUp();
        engine::AudioSystem::SetOutput(&output);
        WriteClip("Short", 0.25);
        WriteClip("Long", 2.0);
        locator = engine::GameObject::Create("Services")->AddComponent<Utilities::ServiceLocator>();
        locator->Clear();
        manager = engine::GameObject::Create("Sound")->AddComponent<Vornik::SoundManager>();
        manager->assetRootPath = "Sounds";
        manager->ManualStart();
        LoadAll({"Short", "Long"});
        controller = std::make_unique<Game::SoundController>(*manager);
        locator->Register<Game::SoundController>(controller.get());
    }
    void TearDown() override
    {
        // The time scale is global and some tests set it to zero, so it is put back for the next
        // test.
        engine::Time::SetTimeScale(1.0f);
        locator->Clear();
        SceneTest::TearDown();
        // The controller goes only after the registry has dropped its raw pointer and the scene's
        // players are destroyed, so none of them can reach a dead one.
        controller.reset();
        // The audio system holds a pointer to a member of this fixture, which must be withdrawn
        // before the fixture is destroyed.
        engine::AudioSystem::SetOutput(nullptr);
    }

    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            ++frame_;
            loop_.RunFrame(kFrame, kFrame * frame_);
            output.Advance(static_cast<float>(kFrame));
            // Unscaled time keeps the manager moving in tests that set the time scale to zero.
            manager->ManualUpdate(engine::Time::UnscaledDeltaTime());
            controller->ManualUpdate();
        }
    }

    // A player of the given sound names, initialised as its owner does.
    template <class T>
    T* AddPlayer(const std::string& name, std::vector<std::string> sounds)
    {
        T* player = engine::GameObject::Create(name)->AddComponent<T>();
        // The names have to be in place before Initialize runs.
        engine::FieldList(*player).template Get<std::vector<std::string>>("_audioFileNames") = std::move(sounds);
        player->Initialize();
        return player;
    }

    // The index must be a granted channel: a negative one would turn into a huge unsigned index.
    const Vornik::SoundManager::Channel& Channel(int index) const
    {
        return *manager->SeChannels()[static_cast<std::size_t>(index)];
    }

    engine::AudioOutput output{engine::AudioOutput::Kind::Silent};
    TemporaryAssetsRoot root{std::filesystem::path(PENMARROW_TESTS_DIR) / "game/behaviours/Sound/fixtures/SoundPlayers"};
    Utilities::ServiceLocator* locator = nullptr;
    Vornik::SoundManager* manager = nullptr;
    std::unique_ptr<Game::SoundController> controller;

private:
    void WriteClip(const std::string& name, double seconds)
    {
        constexpr std::uint32_t kRate = 8000;
        // One channel of constant samples; 0.25 s at 8000 Hz gives 2000 of them.
        root.Write("Resources/Sounds/" + name + ".wav",
                   wavbytes::PcmWav(1, kRate, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * kRate), 8000)));
    }

    void LoadAll(const std::vector<std::string>& names)
    {
        manager->Preload(names);
        // Real time, not frame time, bounds the wait, so a stuck load fails the test instead of
        // hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (manager->IsAnyClipLoading(names) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine::Resources::PumpAsync();
            // A step of zero lets the manager take up finished clips without advancing its own
            // time.
            manager->ManualUpdate(0.0f);
        }
        ASSERT_FALSE(manager->IsAnyClipLoading(names));
    }

    engine::FrameLoop loop_;
    int frame_ = 0;
};
