/*
 * Checks how the player's record reaches storage and comes back, through the service hub, through
 * SaveDataUtilities and through the older preference key. Start reopens the preferences and brings
 * up a kit and a hub, and Stop destroys both, so a Stop followed by a Start stands for closing and
 * reopening the game. Records are compared as their JSON text, which covers the written members at
 * once.
 */
#include "game/flow/SaveDataUtilities.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../hypercasual/KitTest.h"
#include "engine/core/Instantiate.h"
#include "engine/core/RecordJson.h"
#include "engine/core/Template.h"
#include "engine/platform/LocalAdMediationService.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/platform/Preferences.h"
#include "game/flow/SaveData.h"
#include "game/flow/SaveDataModel.h"
#include "game/hypercasual/AttributionWrapper.h"
#include "game/hypercasual/CpiTestKit.h"
#include "game/hypercasual/SystemService.h"
#include "game/utilities/ServiceLocator.h"

using Game::SaveData;
using Game::SaveDataModel;
using Game::SaveDataUtilities;
using Vornik::HyperCasual::SystemService;

namespace {

engine::PreferenceStore& Prefs() { return engine::Preferences::Shared(); }

std::string Text(const SaveDataModel& model) { return engine::RecordJson::Write(model, "record"); }

SaveDataModel Read(const std::string& text)
{
    SaveDataModel model;
    engine::RecordJson::Read(text, model, "record");
    return model;
}

class SaveDataUtilitiesTest : public kit_test::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        UseLocalServices();
    }

    // The hub as the game starts it, over the data directory as it stands.
    SystemService* Start()
    {
        // Reopens the shared store from the data directory, so a restarted hub sees what was saved
        // and not what an earlier store still held in memory.
        engine::Preferences::Reopen();
        engine::GameObject* kitObject = engine::GameObject::Create("Kit");
        auto* wrapper = kitObject->AddComponent<Vornik::HyperCasual::AttributionWrapper>();
        kit_ = kitObject->AddComponent<Vornik::HyperCasual::CpiTestKit>();
        // The kit gets its wrapper before the hub is started with that kit.
        kit_->attributionWrapper = wrapper;
        hubObject_ = engine::Instantiate(*engine::Resources::Load<engine::Template>("Vornik/Prefabs/SystemService"));
        SystemService* hub = hubObject_->GetComponent<SystemService>();
        hub->ManualStart(*kit_, {});
        return hub;
    }
    // Pair each Start with one Stop: the next Start overwrites both pointers, and the old objects
    // would stay alive. The hub goes first, as it was started with the kit.
    void Stop()
    {
        engine::DestroyImmediate(hubObject_);
        engine::DestroyImmediate(kit_->GetGameObject());
    }

    Vornik::HyperCasual::CpiTestKit* kit_ = nullptr;
    engine::GameObject* hubObject_ = nullptr;
};

// Differs from a new record in ways that show a loss: the money is above the 32-bit maximum of
// 2147483647, and "Axe" joins the default "Sword".
SaveDataModel Rich()
{
    SaveDataModel model;
    model.Money = 3000000000;
    model.LevelIndex = 7;
    model.AddUnlockedWeapon("Axe");
    return model;
}

} // namespace

TEST_F(SaveDataUtilitiesTest, TheRecordRoundTripsThroughTheSettingsRecordAndTheKitsKeysSurvive)
{
    SystemService* hub = Start();
    ASSERT_TRUE(hub->SaveUserData(Rich()));
    // After the kit's write, so a store of its own would put back a copy without it.
    SaveDataUtilities::Save(SaveData::SAVE_DATA_KEY, Rich());
    Stop();

    hub = Start();
    EXPECT_EQ(Text(Rich()), Text(hub->LoadUserData<SaveDataModel>()));
    EXPECT_EQ(Text(Rich()), Text(*SaveData::TryLoadModel()));
    Stop();
}

TEST_F(SaveDataUtilitiesTest, SaveDataRunsTheChangeAndSavesTheRegisteredRecordOrSkipsWithoutServices)
{
    SystemService* hub = Start();
    SaveDataModel model;
    int runs = 0;
    // With no services registered the change still runs, which is why runs is 1 at the end, but
    // nothing is saved.
    SaveDataUtilities::SaveData([&] { ++runs; });
    EXPECT_FALSE(hub->HasUserData());

    auto* locator = engine::GameObject::Create("Locator")->AddComponent<Utilities::ServiceLocator>();
    locator->Clear();
    locator->Register<SaveDataModel>(&model);
    // The record is registered but the hub is not, so the model goes to 5 and saving is still
    // skipped.
    SaveDataUtilities::SaveData([&] { model.AddMoney(5); });
    EXPECT_FALSE(hub->HasUserData());

    locator->Register<SystemService>(hub);
    SaveDataUtilities::SaveData([&] { model.AddMoney(5); });
    // An empty function is accepted as a change. The stored 10 is the unsaved 5 from before plus
    // the 5 added once the hub was registered.
    SaveDataUtilities::SaveData({});
    EXPECT_EQ(1, runs);
    EXPECT_EQ(10, hub->LoadUserData<SaveDataModel>().Money);
    // The locator holds the address of the local model, so it is emptied before that model goes
    // out of scope.
    locator->Clear();
    Stop();
}

TEST_F(SaveDataUtilitiesTest, TheStartupRecordComesFromTheSettingsRecordElseTheLegacyKeyElseIsNew)
{
    // An absent optional means that source is not written at all, which differs from being written
    // with text that does not parse.
    struct Case {
        const char* name;
        std::optional<std::string> userData;
        std::optional<std::string> legacy;
        std::int64_t expectedMoney;
        bool expectedNew;
    };
    SaveDataModel fromSettings;
    fromSettings.Money = 11;
    SaveDataModel fromLegacy;
    fromLegacy.Money = 22;
    const Case cases[] = {
        {"both", Text(fromSettings), Text(fromLegacy), 11, false},
        {"legacy only", std::nullopt, Text(fromLegacy), 22, false},
        {"neither", std::nullopt, std::nullopt, 0, true},
        {"legacy that does not parse", std::nullopt, std::string("{\"Money\":"), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The deletion is saved too, because Start reopens the store and would otherwise bring
        // back records of the previous case.
        Prefs().DeleteAll();
        ASSERT_TRUE(Prefs().Save());
        SystemService* hub = Start();
        if (c.userData) {
            ASSERT_TRUE(hub->SaveUserData(Read(*c.userData)));
        }
        if (c.legacy) {
            Prefs().SetString(SaveData::SAVE_DATA_KEY, *c.legacy);
        }
        // Vibration must be on beforehand for the later check to tell the cases apart: creating a
        // new record switches it off, while a loaded one leaves it on.
        ASSERT_TRUE(hub->VibrationEnabled());

        const SaveDataUtilities::StartupRecord chosen = SaveDataUtilities::LoadOrCreate(*hub);
        EXPECT_EQ(c.expectedMoney, chosen.model->Money);
        EXPECT_EQ(c.expectedNew, chosen.isNew);
        EXPECT_EQ(!c.expectedNew, hub->VibrationEnabled());
        // Whatever the source, the chosen record is now in the settings record as well. The legacy
        // key keeps its text, even when that text could not be parsed.
        EXPECT_EQ(Text(*chosen.model), Text(hub->LoadUserData<SaveDataModel>()));
        EXPECT_EQ(c.legacy.value_or(""), Prefs().GetString(SaveData::SAVE_DATA_KEY));
        Stop();
    }
}
