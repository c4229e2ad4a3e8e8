/*
 * Checks how a skin catalogue finds skin sets by id, steps through them in list order, and turns a
 * set into colouring data and thumbnails. Catalogue builds a bare asset from JSON and then writes
 * its list and face mode directly, so a test controls exactly what the catalogue holds. Set
 * supplies the sets with an id and a primary colour, and Same absorbs float rounding in the
 * derived colours. Lookups that fail are judged by both the empty result and the logged messages,
 * so the log capture starts only just before the failing calls.
 */
#include "game/fighters/CharacterSkinScriptableObject.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldList.h"
#include "engine/ui/Sprite.h"
#include "game/utilities/LogCapture.h"

using Game::CharacterSkinScriptableObject;
using Game::CharacterSkinSet;
using Mode = Game::DestructibleVoxelProxyBlockHead::FacialMode;
using engine::Color;

namespace {

CharacterSkinSet Set(const std::string& id, const Color& primary = Color(1, 0.5f, 0, 1))
{
    CharacterSkinSet set;
    set.Id = id;
    set.PrimaryColor = primary;
    return set;
}

// The JSON carries just the type name, which leaves the catalogue's fields at their defaults.
// Read's result is released and cast, so ownership passes to the returned pointer. The two fields
// are then reached by name, and the type given to Get has to match the field's own type.
std::unique_ptr<CharacterSkinScriptableObject> Catalogue(std::vector<CharacterSkinSet> sets, Mode mode = Mode::Default)
{
    std::unique_ptr<CharacterSkinScriptableObject> catalogue(dynamic_cast<CharacterSkinScriptableObject*>(
        engine::DataAsset::Read(R"({"type": "Game::CharacterSkinScriptableObject"})", "Skins.json", nullptr)
            .release()));
    engine::FieldList(*catalogue).Get<std::vector<CharacterSkinSet>>("_characterSkinSetList") = std::move(sets);
    engine::FieldList(*catalogue).Get<Mode>("_facialMode") = mode;
    return catalogue;
}

// Compares channel by channel, alpha included, within 1e-6. Exact equality would be too strict for
// products such as 0.5 times 0.3.
bool Same(const Color& a, const Color& b)
{
    return std::abs(a.r - b.r) < 1e-6f && std::abs(a.g - b.g) < 1e-6f && std::abs(a.b - b.b) < 1e-6f &&
           std::abs(a.a - b.a) < 1e-6f;
}

TEST(CharacterSkinScriptableObjectTest, IdsAreExactAndNeverEmptyAndTheFirstSetWithAnIdWins)
{
    // The set with the empty id shows that a listed empty id is still invalid. The two "Yellow"
    // sets differ in colour only, so yellow rather than blue in the built data proves that index 1
    // was used.
    auto catalogue = Catalogue({Set(""), Set("Yellow", Color(1, 1, 0, 1)), Set("Yellow", Color(0, 0, 1, 1))});
    EXPECT_FALSE(catalogue->IsValidSkinId(""));
    EXPECT_TRUE(catalogue->IsValidSkinId("Yellow"));
    EXPECT_FALSE(catalogue->IsValidSkinId("yellow"));
    // Comparing addresses also proves that the lookup returns a pointer into the catalogue's own
    // list and not a copy.
    EXPECT_EQ(&catalogue->CharacterSkinSetList()[1], catalogue->GetCharacterSkinSet("Yellow"));
    const std::optional<Game::CharacterSkinData> data = catalogue->BuildData("Yellow");
    ASSERT_TRUE(data.has_value());
    EXPECT_TRUE(Same(Color(1, 1, 0, 1), data->ColoringData.BaseColor));

    LogCapture log;
    EXPECT_FALSE(catalogue->BuildData("Purple").has_value());
    EXPECT_EQ(nullptr, catalogue->GetCharacterSkinSet("Purple"));
    // Exactly two messages for two failing calls: BuildData logs its own text and doesn't add the
    // lookup's "set not found" message to it.
    ASSERT_EQ(2u, log.messages.size());
    EXPECT_EQ("[CharacterSkinScriptableObject.BuildData] Character skin data not found for name: Purple",
              log.messages[0].text);
    EXPECT_EQ("Character skin set not found for id: Purple", log.messages[1].text);
}

TEST(CharacterSkinScriptableObjectTest, NextAndPreviousWrapAroundTheList)
{
    auto three = Catalogue({Set("A"), Set("B"), Set("C")});
    auto one = Catalogue({Set("Solo")});
    struct Case {
        const CharacterSkinScriptableObject* catalogue;
        const char* current;
        const char* next;
        const char* previous;
    };
    // With A, B, C the step after C lands on A and the step before A lands on C. A list of one set
    // leads back to itself in both directions.
    for (const Case& c : {Case{three.get(), "A", "B", "C"}, Case{three.get(), "C", "A", "B"},
                          Case{one.get(), "Solo", "Solo", "Solo"}}) {
        // value_or turns an empty result into the text "none", so a failed lookup shows up as a
        // mismatch and the loop goes on.
        EXPECT_EQ(c.next, c.catalogue->GetNextSkinName(c.current).value_or("none")) << c.current;
        EXPECT_EQ(c.previous, c.catalogue->GetPrevSkinName(c.current).value_or("none")) << c.current;
    }
    LogCapture log;
    EXPECT_FALSE(three->GetNextSkinName("D").has_value());
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ("Current skin name not found: D", log.messages[0].text);
}

TEST(CharacterSkinScriptableObjectTest, ColouringDerivesEmissionInnerColoursAndParticleColours)
{
    // The list can stay empty because BuildColoringData works on the set it is given, which
    // needn't belong to the catalogue.
    auto catalogue = Catalogue({});
    CharacterSkinSet plain = Set("Plain");
    const Game::DestructibleVoxelColoringData derived = catalogue->BuildColoringData(plain);
    // Without a manual emission colour the primary is scaled by 0.3, alpha included: (1, 0.5, 0,
    // 1) gives (0.3, 0.15, 0, 0.3).
    EXPECT_TRUE(Same(Color(0.3f, 0.15f, 0, 0.3f), derived.EmissionColorBase));
    EXPECT_TRUE(Same(Color(0, 0, 0, 1), derived.PrimaryInnerColor));
    EXPECT_TRUE(Same(Color(1, 1, 1, 1), derived.SecondaryInnerColor));
    // With neither a secondary nor a manual particle colour, the particles get the single primary
    // colour, so the mode is Color and no gradient is involved.
    EXPECT_EQ(engine::ParticleSystemGradientMode::Color, derived.DamageParticleStartColor.mode);
    EXPECT_TRUE(Same(plain.PrimaryColor, derived.DamageParticleStartColor.color()));
    EXPECT_TRUE(derived.OverrideDamageParticleStartColorEnabled);

    CharacterSkinSet manual = Set("Manual");
    manual.ManualEmissionColorBaseEnabled = true;
    manual.EmissionColorBase = Color(0, 1, 0, 1);
    manual.ManualInnerColorEnabled = true;
    manual.PrimaryInnerColor = Color(0.2f, 0.2f, 0.2f, 1);
    manual.SecondaryInnerColor = Color(0.8f, 0.8f, 0.8f, 1);
    // Switching the secondary colour on as well sets up a conflict: by itself it would yield a
    // stepped gradient, but the manual particle gradient has to win.
    manual.SecondaryColorEnabled = true;
    manual.ManualDamageParticleColorEnabled = true;
    // One colour key makes the gradient constant, so evaluating it at 0.5 below must return that
    // key's blue.
    manual.DamageParticleColor.SetKeys({{Color(0, 0, 1, 1), 0.0f}}, {{1.0f, 0.0f}});
    const Game::DestructibleVoxelColoringData given = catalogue->BuildColoringData(manual);
    EXPECT_TRUE(Same(Color(0, 1, 0, 1), given.EmissionColorBase));
    EXPECT_TRUE(Same(manual.PrimaryInnerColor, given.PrimaryInnerColor));
    EXPECT_TRUE(Same(manual.SecondaryInnerColor, given.SecondaryInnerColor));
    EXPECT_EQ(engine::ParticleSystemGradientMode::Gradient, given.DamageParticleStartColor.mode);
    EXPECT_TRUE(Same(Color(0, 0, 1, 1), given.DamageParticleStartColor.gradient.Evaluate(0.5f)));
}

TEST(CharacterSkinScriptableObjectTest, SecondaryColourGivesParticlesASteppedGradient)
{
    auto catalogue = Catalogue({});
    CharacterSkinSet set = Set("Two", Color(1, 0, 0, 1));
    set.SecondaryColorEnabled = true;
    set.SecondaryColor = Color(0, 0, 1, 1);
    const engine::MinMaxGradient particles = catalogue->BuildColoringData(set).DamageParticleStartColor;
    ASSERT_EQ(engine::ParticleSystemGradientMode::Gradient, particles.mode);
    EXPECT_EQ(engine::GradientMode::Fixed, particles.gradient.mode);
    // The step lies at 0.15 and that point still belongs to the secondary colour. In Fixed mode
    // there is no blending, so 0.16 is already the pure primary.
    for (float t : {0.0f, 0.1f, 0.15f}) {
        EXPECT_TRUE(Same(set.SecondaryColor, particles.gradient.Evaluate(t))) << t;
    }
    for (float t : {0.16f, 0.5f, 1.0f}) {
        EXPECT_TRUE(Same(set.PrimaryColor, particles.gradient.Evaluate(t))) << t;
    }
}

TEST(CharacterSkinScriptableObjectTest, ThumbnailFollowsTheFaceKindAndFallsBackToTheUnlockOne)
{
    const auto unlock = std::make_shared<engine::Sprite>();
    const auto plane = std::make_shared<engine::Sprite>();
    const auto noFace = std::make_shared<engine::Sprite>();
    CharacterSkinSet full = Set("Full");
    full.UnlockThumbnail = unlock;
    full.UnlockThumbnailPlaneFace = plane;
    full.UnlockThumbnailNoFace = noFace;
    CharacterSkinSet bare = Set("Bare");
    bare.UnlockThumbnail = unlock;
    struct Case {
        Mode mode;
        const CharacterSkinSet* set;
        const engine::Sprite* expected;
    };
    // The bare set has just the unlock thumbnail, so Plane and None must both fall back to it. The
    // full set has three distinct sprites, which lets pointer identity tell which one was picked.
    for (const Case& c : {Case{Mode::Default, &full, unlock.get()}, Case{Mode::Plane, &full, plane.get()},
                          Case{Mode::None, &full, noFace.get()}, Case{Mode::Plane, &bare, unlock.get()},
                          Case{Mode::None, &bare, unlock.get()}}) {
        EXPECT_EQ(c.expected, Catalogue({}, c.mode)->GetSkinThumbnail(*c.set).get())
            << static_cast<int>(c.mode) << " " << c.set->Id;
    }
}

} // namespace
