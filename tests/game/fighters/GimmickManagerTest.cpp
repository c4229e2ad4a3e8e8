/*
 * Checks which gimmicks the manager takes in and how its spawners add more during a fight. Scene
 * objects have to exist before Initialize, and spawning is tested only after StartFight. The
 * fixture's stepper then drives the manager, while the tests read its lists, the part journal or
 * the error log.
 */
#include "game/fighters/GimmickManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "GimmickFixture.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/fighters/GimmickSpawner.h"
#include "game/flow/StageController.h"

using engine::Ref;
using Game::GimmickBase;
using Game::GimmickSpawner;
using scene_test::SceneTest;

namespace {

class GimmickManagerTest : public gimmicks_test::GimmickTest {};

TEST_F(GimmickManagerTest, AGimmickUnderTheManagerAndTheStageIsInitializedAndSteppedOnce)
{
    // The stage is itself a child of the manager, so its gimmick can be reached by two ways but
    // must be listed once.
    auto* stage = engine::GameObject::Create("Stage", manager->GetTransform())->AddComponent<Game::StageController>();
    GimmickBase* staged = MakeGimmick<GimmickBase>("Staged", {}, stage->GetTransform());
    AddPart(*staged, "Part");
    // Neither under the manager nor handed to Initialize, so its gimmick must stay out of the
    // list.
    auto* outside = engine::GameObject::Create("Outside")->AddComponent<Game::StageController>();
    MakeGimmick<GimmickBase>("Elsewhere", {}, outside->GetTransform());

    manager->Initialize(nullptr, stage, nullptr);
    RunFrame();
    EXPECT_EQ(manager->Gimmicks().size(), 1u);
    EXPECT_EQ(SceneTest::Count("Part.Initialize"), 1);
    // One frame is one physics step; a gimmick listed twice would journal two.
    EXPECT_EQ(SceneTest::Count("Part.ManualFixedUpdate"), 1);
}

TEST_F(GimmickManagerTest, AnAutoSpawnerAddsAGimmickEveryFourSecondsOfFightTimeUntilTheFightStops)
{
    // The template hangs under an object of its own, so the manager does not take it in and its
    // list holds spawned gimmicks only.
    GimmickBase* prefab = MakeGimmick<GimmickBase>("Rock", {}, engine::GameObject::Create("Templates")->GetTransform());
    prefab->GetTransform()->SetLocalScale({2, 2, 2});
    engine::GameObject* spawnerObject = engine::GameObject::Create("Spawner", manager->GetTransform());
    spawnerObject->GetTransform()->SetLocalPosition({3, 1, 0});
    spawnerObject->GetTransform()->SetLocalScale({1, 0.5f, 1});
    auto* spawner = spawnerObject->AddComponent<GimmickSpawner>();
    Field<Ref<GimmickBase>>(*spawner, "_gimmickPrefab") = prefab;
    Field<bool>(*spawner, "_autoSpwnEnabled") = true;
    InitializeManager();
    manager->StartFight();
    const float start = engine::Time::PhysicsTime();

    std::vector<float> spawnedAt;
    // Runs past 16 s, when a fourth gimmick would be due if StopFight had no effect.
    while (engine::Time::PhysicsTime() - start < 16.5f) {
        RunFrame();
        // Read after every frame, so a spawn that stayed in this list for a second frame would add
        // an extra time and fail the comparison below.
        if (!manager->CurrentSpawnedGimmicks().empty()) {
            spawnedAt.push_back(engine::Time::PhysicsTime() - start);
        }
        if (spawnedAt.size() == 3 && manager->Gimmicks().size() == 3) {
            manager->StopFight();
        }
    }
    ASSERT_EQ(spawnedAt.size(), 3u);
    // Exact float comparison works because 4 s is 256 steps of 1/64 s, which add up without
    // rounding.
    EXPECT_EQ(spawnedAt, (std::vector<float>{4.0f, 8.0f, 12.0f}));
    const Ref<GimmickBase> spawned = manager->Gimmicks().back();
    EXPECT_EQ(spawned->GetTransform()->Parent(), manager->GetTransform());
    EXPECT_EQ(spawned->GetTransform()->LocalPosition(), engine::Vector3(3, 1, 0));
    // The template's scale times the spawner's, per axis: 2 * 1, 2 * 0.5, 2 * 1.
    EXPECT_EQ(spawned->GetTransform()->LocalScale(), engine::Vector3(2, 1, 2));
}

TEST_F(GimmickManagerTest, AnAutoSpawnerWithoutATemplateNamesItselfInAnErrorAndSpawnsNothing)
{
    std::vector<std::string> errors;
    const auto token = engine::Log::MessageReceived().Subscribe(
        [&errors](const std::string& text, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) {
                errors.push_back(text);
            }
        });
    auto* spawner = engine::GameObject::Create("EmptySpawner", manager->GetTransform())->AddComponent<GimmickSpawner>();
    Field<bool>(*spawner, "_autoSpwnEnabled") = true;
    InitializeManager();
    manager->StartFight();
    // Long enough to pass the first spawn at 4 s; the single error also shows that it is not
    // repeated on each step.
    RunSeconds(5.0);
    // The handler holds a reference to the local list, so it must be gone before the test returns.
    engine::Log::MessageReceived().Unsubscribe(token);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("EmptySpawner"), std::string::npos);
    EXPECT_TRUE(manager->Gimmicks().empty());
}

} // namespace
