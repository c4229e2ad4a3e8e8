/*
 * Checks how the weapon catalogue finds rows by id, picks the template for a fighter's side and
 * reports bad content. The scene tests fill the table of a plain catalogue object with two rows
 * and query it directly. The content test reads an asset from text instead, and so goes through
 * the engine's own loading and its checks.
 */
#include "game/fighters/WeaponDataScriptableObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneTest.h"
#include "game/fighters/WeaponMelee.h"
#include "game/utilities/LogCapture.h"

using Game::CharacterSideType;
using Game::WeaponData;
using Game::WeaponDataScriptableObject;

namespace {

class WeaponCatalogueTest : public scene_test::SceneTest {
protected:
    // Rows Sword then Axe, each with its own player and enemy template.
    void SetUp() override
    {
        SceneTest::SetUp();
        engine::FieldList(catalogue_).Get<std::vector<WeaponData>>("_weaponsTable") = {Row("Sword"), Row("Axe")};
    }

    // The two templates are separate objects, so a lookup that mixes up the sides returns a
    // different pointer and fails.
    static WeaponData Row(const std::string& id)
    {
        WeaponData row;
        row.Id = id;
        row.PlayerWeaponPrefab = engine::GameObject::Create(id + "Player")->AddComponent<Game::WeaponMelee>();
        row.EnemyWeaponPrefab = engine::GameObject::Create(id + "Enemy")->AddComponent<Game::WeaponMelee>();
        return row;
    }

    static std::vector<std::string> Ids(const std::vector<WeaponData>& rows)
    {
        std::vector<std::string> ids;
        for (const WeaponData& row : rows) {
            ids.push_back(row.Id);
        }
        return ids;
    }

    WeaponDataScriptableObject catalogue_;
};

// GetWeaponsData walks the request, so it skips the unknown id and returns Axe twice.
// FilterWeaponsData walks the table, so each row comes at most once and Sword stands first.
TEST_F(WeaponCatalogueTest, ListLookupsKeepRequestOrderAndFilterKeepsTableOrder)
{
    const std::vector<std::string> request{"Axe", "Missing", "Sword", "Axe"};
    EXPECT_EQ((std::vector<std::string>{"Axe", "Sword", "Axe"}), Ids(catalogue_.GetWeaponsData(request)));
    EXPECT_EQ((std::vector<std::string>{"Sword", "Axe"}), Ids(catalogue_.FilterWeaponsData(request)));
}

TEST_F(WeaponCatalogueTest, AnUnknownIdFallsBackToSwordOnlyWhenAsked)
{
    struct Case {
        std::string id;
        bool fallback;
        const char* expected;
    };
    // Ids are matched by exact case, so "axe" finds nothing. The fallback replaces an unknown id
    // with the Sword row only when the flag is set.
    for (const Case& c : {Case{"Axe", false, "Axe"}, Case{"Bow", true, "Sword"}, Case{"Bow", false, nullptr},
                          Case{"axe", false, nullptr}}) {
        const WeaponData* row = catalogue_.GetWeaponData(c.id, c.fallback);
        if (c.expected == nullptr) {
            EXPECT_EQ(nullptr, row) << c.id;
        } else {
            ASSERT_NE(nullptr, row) << c.id;
            EXPECT_EQ(c.expected, row->Id) << c.id;
        }
    }
}

TEST_F(WeaponCatalogueTest, EachSideGetsItsTemplateAndOtherSidesNoneWithAnError)
{
    // Row 1 is Axe, as the rows stand in the order SetUp() wrote them.
    const WeaponData& axe = catalogue_.WeaponsTable()[1];
    EXPECT_EQ(axe.PlayerWeaponPrefab.Get(), catalogue_.GetWeapon("Axe", CharacterSideType::Player, false));
    EXPECT_EQ(axe.EnemyWeaponPrefab.Get(), catalogue_.GetWeapon("Axe", CharacterSideType::Enemy, false));
    EXPECT_EQ(nullptr, catalogue_.GetWeapon("Bow", CharacterSideType::Player, false));

    // Capturing starts only here, so the list compared below holds nothing from the lookups above.
    LogCapture log;
    EXPECT_EQ(nullptr, axe.ResolveWeaponBase(CharacterSideType::None));
    EXPECT_EQ((std::vector<LogCapture::Message>{
                  {engine::LogType::Error, "[WeaponData.ResolveWeaponBase] Invalid sideType: None"}}),
              log.messages);
}

// Needs no scene fixture, since the read must end in an exception. Its text has to name both the
// asset and the field, so that an author can find the bad row.
TEST(WeaponCatalogueContentTest, ARowWithoutATemplateIsAContentErrorNamingFileAndField)
{
    try {
        engine::DataAsset::Read(R"({"type": "Game::WeaponDataScriptableObject",
                                    "_weaponsTable": [{"Id": "Sword", "PlayerWeaponPrefab": null}]})",
                                "Weapons/WeaponData", nullptr);
        // Reached only if the read accepts the null template.
        FAIL() << "read without an error";
    } catch (const engine::ContentError& error) {
        const std::string what = error.what();
        EXPECT_NE(std::string::npos, what.find("Weapons/WeaponData")) << what;
        EXPECT_NE(std::string::npos, what.find("PlayerWeaponPrefab")) << what;
    }
}

} // namespace
