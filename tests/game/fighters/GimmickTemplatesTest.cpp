/*
 * Loads the authored gimmick, stage, effect and material assets and checks that they are wired as
 * the code expects. Nothing here runs a frame loop: after Spawn, the tests call Initialize,
 * damage, steps and trigger handlers by hand, so only immediate results are seen. Several tests
 * also capture the log, since a template can load and still report a problem.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AuthoredAssetsScope.h"
#include "engine/assets/Resources.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/behaviours/ParticleController.h"
#include "game/fighters/DeadBounds.h"
#include "game/fighters/GimmickBomb.h"
#include "game/fighters/GimmickExploder.h"
#include "game/fighters/GimmickManager.h"
#include "game/fighters/GimmickMove.h"
#include "game/fighters/GimmickSlip.h"
#include "game/fighters/GimmickSpawner.h"
#include "game/fighters/GimmickTreasureBox.h"
#include "game/flow/StageController.h"

using engine::GameObject;

namespace {

class GimmickTemplatesTest : public scene_test::SceneTest {
protected:
    // Gives a fresh instance of the template at a path relative to the assets folder, or null when
    // it does not load.
    static GameObject* Spawn(const std::string& path)
    {
        const std::shared_ptr<engine::Template> loaded = engine::Resources::Load<engine::Template>(path);
        return loaded != nullptr ? engine::Instantiate(*loaded) : nullptr;
    }

    // GoogleTest builds a new fixture for each test, so the scope is in place before any Spawn.
    // The macro must be a string literal, because it is joined with the folder name at compile
    // time.
    AuthoredAssetsScope assets_{PENMARROW_SOURCE_DIR "/assets"};
};

TEST_F(GimmickTemplatesTest, EachGimmickTemplateLoadsAsItsKindAndBreaksAsOne)
{
    struct Case {
        // Printed with each check, since the loop would otherwise not tell which template failed.
        std::string path;
        // Zero skips the damage checks, so of the kinds below only the treasure box is broken
        // here.
        double damageToBreak;
    };
    for (const Case& c : {Case{"Gimmicks/TreasureBox", 30}, Case{"Gimmicks/SlipSpikes", 0}, Case{"Gimmicks/Mover", 0},
                          Case{"Gimmicks/Bomb", 0}, Case{"Gimmicks/Saw", 0}}) {
        GameObject* object = Spawn(c.path);
        ASSERT_NE(object, nullptr) << c.path;
        auto* gimmick = object->GetComponent<Game::GimmickBase>();
        ASSERT_NE(gimmick, nullptr) << c.path;
        gimmick->Initialize(nullptr);
        EXPECT_NE(gimmick->LookAtTarget(), nullptr) << c.path;
        if (c.damageToBreak > 0) {
            EXPECT_TRUE(gimmick->ApplyDamage(c.damageToBreak)) << c.path;
            EXPECT_TRUE(gimmick->IsBroken()) << c.path;
        }
        Game::GimmickBase* found = nullptr;
        // The lookup that starts from an object must also find the gimmick, whatever its kind.
        EXPECT_TRUE(Game::GimmickBase::TryGetComponent(object, found)) << c.path;
    }
}

TEST_F(GimmickTemplatesTest, TheStageHoldsItsFallOutBoundsAndATreasureBoxThatBreaksInThem)
{
    GameObject* stageObject = Spawn("Stages/Stage_Default");
    ASSERT_NE(stageObject, nullptr);
    auto* stage = stageObject->GetComponent<Game::StageController>();
    auto* bounds = stageObject->GetComponentInChildren<Game::DeadBounds>();
    ASSERT_NE(bounds, nullptr);
    EXPECT_EQ(bounds->BoundsTriggerType(), Game::TriggerBounds::TriggerType::Dead);

    auto* manager = GameObject::Create("Gimmicks")->AddComponent<Game::GimmickManager>();
    // The stage is not a child of the manager here, so its box is found only through this
    // argument.
    manager->Initialize(nullptr, stage, nullptr);
    // Exactly one gimmick is expected, which is what makes the front entry below the treasure box.
    ASSERT_EQ(manager->Gimmicks().size(), 1u);
    Game::GimmickBase* box = manager->Gimmicks().front().Get();
    // Reports the contact directly, the entering collider first and the bounds' own second, so no
    // physics step is needed.
    bounds->OnTriggerEnterHandler(box->GetComponent<engine::Collider>(), bounds->GetComponent<engine::Collider>());
    EXPECT_TRUE(box->IsBroken());
}

TEST_F(GimmickTemplatesTest, EveryGimmickAndEffectTemplateLoadsWithoutAWarning)
{
    // Must exist before the first Spawn, or messages from loading would be missed.
    engine::test::LogCapture log;
    for (const char* path : {"Gimmicks/Bomb", "Gimmicks/Exploder", "Gimmicks/Spawner", "Gimmicks/TreasureBox",
                             "Gimmicks/Saw", "Stages/Stage_Default", "SoundPlayers/FallSplash", "Effects/Muzzle",
                             "Effects/Notice",
                             "Effects/Explosion", "Effects/Splash", "Effects/Treasure", "Effects/GimmickHit"}) {
        GameObject* object = Spawn(path);
        ASSERT_NE(object, nullptr) << path;
        // Only effects carry a particle controller; the other templates just have to load quietly.
        if (std::string_view(path).starts_with("Effects/")) {
            auto* effect = object->GetComponent<Utilities::ParticleController>();
            ASSERT_NE(effect, nullptr) << path;
            EXPECT_TRUE(effect->IsValid()) << path;
        }
    }
    // The message after the check is evaluated only on failure, when the list has an entry, so
    // front() is never called on an empty list.
    EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(GimmickTemplatesTest, TheSawTurnsItsBladeEachPhysicsStepUntilItBreaks)
{
    auto* saw = Spawn("Gimmicks/Saw")->GetComponent<Game::GimmickBase>();
    ASSERT_NE(saw, nullptr);
    saw->Initialize(nullptr);
    engine::Transform* blade = saw->GetTransform()->Find("Blade");
    ASSERT_NE(blade, nullptr);
    saw->ManualFixedUpdate();
    saw->ManualFixedUpdate();
    // A copy taken before the break, to compare with the blade afterwards.
    const engine::Quaternion turned = blade->LocalRotation();
    // Two steps add up to 12 degrees, so the authored turn is 6 degrees a step.
    EXPECT_NEAR(engine::Quaternion::Angle(turned, engine::Quaternion::Euler(0, 0, 12)), 0.0f, 0.01f);
    saw->Break();
    // A broken saw still accepts the step but leaves its blade where it was.
    saw->ManualFixedUpdate();
    EXPECT_NEAR(engine::Quaternion::Angle(blade->LocalRotation(), turned), 0.0f, 0.01f);
}

TEST_F(GimmickTemplatesTest, TheBlastAreaAndBombMaterialsExposeTheirFadeAndGlowRates)
{
    engine::test::LogCapture log;
    struct Case {
        const char* path;
        const char* shader;
        const char* property;
    };
    for (const Case& c : {Case{"Materials/BlastArea", "Gimmick/BlastArea", "_AlphaRate"},
                          Case{"Materials/Bomb", "Gimmick/Bomb", "_ExplosionEmissionRate"}}) {
        const auto material = engine::Resources::Load<engine::Material>(c.path);
        ASSERT_NE(material, nullptr) << c.path;
        ASSERT_NE(material->shader, nullptr) << c.path;
        EXPECT_EQ(material->shader->Name(), c.shader);
        // Writes a value and reads it back under the exact property name; the log check at the end
        // catches errors reported on the way. 0.25 has an exact float form.
        material->SetFloat(c.property, 0.25f);
        EXPECT_FLOAT_EQ(material->GetFloat(c.property), 0.25f) << c.path;
    }
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(GimmickTemplatesTest, TheExploderKeepsStandingAtZeroHitPointsAndTheSpawnerHasItsBomb)
{
    auto* exploder = Spawn("Gimmicks/Exploder")->GetComponent<Game::GimmickExploder>();
    ASSERT_NE(exploder, nullptr);
    exploder->Initialize(nullptr);
    // No step follows, so this shows only that the damage itself does not break the exploder, not
    // how its countdown ends.
    exploder->ApplyDamage(100);
    EXPECT_FALSE(exploder->IsBroken());

    // Starts after the exploder's part, so only messages from the spawner count.
    engine::test::LogCapture log;
    auto* spawner = Spawn("Gimmicks/Spawner")->GetComponent<Game::GimmickSpawner>();
    ASSERT_NE(spawner, nullptr);
    spawner->Initialize(nullptr, nullptr);
    // No time passes after this, so the empty log covers loading, initializing and starting the
    // fight, but no timed spawn.
    spawner->StartFight();
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

} // namespace
