/*
 * Drives SceneManager through single, additive and asynchronous loads, unloads and failing loads
 * of fixture scenes. Two records show what happened: the static Journal, filled by Probe
 * components in Awake and OnDestroy, and the fixture's events_, filled by handlers for loaded and
 * unloaded scenes. Asynchronous work completes in Resources::PumpAsync, so tests compare the state
 * before and after that call. SceneManager's state is static and outlives a single test, so some
 * tests compare with counts taken at their start.
 */
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AuthoredAssetsScope.h"
#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"

namespace ScenesTesting {

// A static that outlives the fixture and the probes, so OnDestroy can still write to it; the
// fixture's constructor empties it for each test.
std::vector<std::string>& Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

// Journals "<label>.Awake" and "<label>.OnDestroy".
class Probe : public engine::Behaviour {
public:
    std::string label;

    void Fields(engine::FieldVisitor& v) override { v.Field("label", label); }

protected:
    // Uses label, so its value from the scene file must be in place before Awake runs; otherwise
    // the entry would be just ".Awake".
    void Awake() override { Journal().push_back(label + ".Awake"); }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
};

} // namespace ScenesTesting

PENMARROW_REGISTER_COMPONENT(ScenesTesting::Probe);

using engine::LoadSceneMode;
using engine::LocalPhysicsMode;
using engine::Ref;
using engine::Resources;
using engine::Scene;
using engine::SceneManager;
using ScenesTesting::Journal;

namespace {

class SceneManagerTest : public testing::Test {
protected:
    SceneManagerTest()
    {
        Journal().clear();
        // Builds entries such as "loaded Arena additive with its own physics". The handler
        // captures this, which is why the destructor has to unsubscribe it.
        loadedToken_ = SceneManager::SceneLoaded().Subscribe([this](Scene* scene, LoadSceneMode mode) {
            events_.push_back("loaded " + scene->Name() + (mode == LoadSceneMode::Additive ? " additive" : " single") +
                              (scene->LocalPhysics() == LocalPhysicsMode::Physics3D ? " with its own physics" : ""));
        });
        unloadedToken_ = SceneManager::SceneUnloaded().Subscribe([this](Scene* scene) {
            // The root count tells whether the scene's objects were already gone when the event
            // was sent; the tests expect 0.
            events_.push_back("unloaded " + scene->Name() + " with " + std::to_string(scene->RootCount()) + " roots");
        });
    }
    ~SceneManagerTest() override
    {
        SceneManager::SceneLoaded().Unsubscribe(loadedToken_);
        SceneManager::SceneUnloaded().Unsubscribe(unloadedToken_);
    }

    // Keeps the order of GetRootGameObjects, so comparisons with it check order as well as names.
    static std::vector<std::string> RootNames(const Scene& scene)
    {
        std::vector<std::string> names;
        for (const engine::GameObject* root : scene.GetRootGameObjects()) {
            names.push_back(root->Name());
        }
        return names;
    }

    std::vector<std::string> events_;
    engine::test::LogCapture log_;

private:
    const AuthoredAssetsScope fixtures_{std::filesystem::path(PENMARROW_TESTS_DIR) / "engine/scenes/fixtures"};
    engine::Event<Scene*, LoadSceneMode>::Token loadedToken_ = 0;
    engine::Event<Scene*>::Token unloadedToken_ = 0;
};

} // namespace

TEST_F(SceneManagerTest, AnAdditiveSceneWithItsOwnPhysicsUnloadsOnALaterFrameWhileKeptObjectsStay)
{
    Scene* lobby = SceneManager::LoadScene("Lobby");
    ASSERT_NE(nullptr, lobby);
    EXPECT_EQ(lobby, SceneManager::ActiveScene());
    EXPECT_EQ(1, SceneManager::SceneCount());
    engine::GameObject* keeper = engine::GameObject::Create("Keeper");
    // Moves the keeper out of Lobby into a scene of its own: Lobby's roots no longer list it, and
    // the extra scene appears at index 1.
    engine::DontDestroyOnLoad(keeper);
    Scene* kept = keeper->GetScene();
    EXPECT_EQ("DontDestroyOnLoad", kept->Name());
    EXPECT_EQ((std::vector<std::string>{"Hall"}), RootNames(*lobby));
    EXPECT_EQ(kept, SceneManager::GetSceneAt(1));
    // The scene of kept objects cannot be unloaded; the request returns null and logs the first
    // error.
    EXPECT_EQ(nullptr, SceneManager::UnloadSceneAsync(kept));
    EXPECT_EQ(1u, log_.errors.size());

    Scene* arena = SceneManager::LoadScene("Arena", {LoadSceneMode::Additive, LocalPhysicsMode::Physics3D});
    ASSERT_NE(nullptr, arena);
    // An additive load leaves the active scene as it was. The count of 3 is Lobby, the kept scene
    // and Arena.
    EXPECT_EQ(lobby, SceneManager::ActiveScene());
    EXPECT_EQ(arena, SceneManager::GetSceneByName("Arena"));
    EXPECT_EQ(3, SceneManager::SceneCount());
    EXPECT_EQ((std::vector<std::string>{"Floor", "Lamp"}), RootNames(*arena));
    EXPECT_EQ(-1.0f, arena->GetRootGameObjects()[0]->GetTransform()->Position().y);
    EXPECT_FALSE(arena->GetRootGameObjects()[1]->ActiveSelf());
    // Refers into arena, so it is used only up to the unload below.
    const engine::SceneEnvironment& environment = arena->Environment();
    EXPECT_TRUE(environment.fog);
    EXPECT_EQ("Skies/Dusk", environment.skyboxMaterial);
    ASSERT_NE(nullptr, environment.skybox);
    // Pointer equality shows that the scene shares the material that Resources hands out and does
    // not make its own.
    EXPECT_EQ(engine::Resources::Load<engine::Material>("Skies/Dusk"), environment.skybox);
    EXPECT_EQ(0.05f, environment.fogDensity);
    EXPECT_EQ(80.0f, environment.fogEndDistance);
    EXPECT_EQ(0.25f, environment.ambientLight.g);
    EXPECT_EQ(engine::AmbientMode::Flat, environment.ambientMode);
    EXPECT_EQ(0.75f, environment.ambientIntensity);
    EXPECT_EQ(engine::DefaultReflectionMode::Custom, environment.defaultReflectionMode);
    EXPECT_EQ(64, environment.defaultReflectionResolution);
    EXPECT_EQ(2, environment.reflectionBounces);
    EXPECT_FALSE(lobby->Environment().fog);

    SceneManager::SetActiveScene(arena);
    // Created while Arena is active, in addition to what the file defines. The unload event must
    // still report 0 roots.
    engine::GameObject::Create("Spark");
    // Unloading has two stages: the scene stops counting as loaded at once, while its objects and
    // the event wait for PumpAsync.
    const auto unload = SceneManager::UnloadSceneAsync(arena);
    ASSERT_NE(nullptr, unload);
    EXPECT_FALSE(unload->IsDone());
    EXPECT_FALSE(arena->IsLoaded());
    // Taken while the scene still exists; after the pump the raw pointer must not be used, but the
    // Ref can be asked.
    const Ref<Scene> arenaRef(arena);
    // A copy from before the pump, which proves that no unload event for Arena had been sent by
    // then.
    const std::vector<std::string> beforeUnload = events_;

    Resources::PumpAsync();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(arenaRef.IsAlive());
    // With the active scene gone, Lobby becomes active again; it and the kept scene make up the
    // count of 2.
    EXPECT_EQ(lobby, SceneManager::ActiveScene());
    EXPECT_EQ(2, SceneManager::SceneCount());
    EXPECT_EQ((std::vector<std::string>{"unloaded Untitled with 0 roots", "loaded Lobby single",
                                         "loaded Arena additive with its own physics"}),
              beforeUnload);
    EXPECT_EQ("unloaded Arena with 0 roots", events_.back());
    // There is no hall.OnDestroy, since Lobby is still loaded at this point.
    EXPECT_EQ((std::vector<std::string>{"hall.Awake", "floor.Awake", "tile.Awake", "floor.OnDestroy",
                                         "tile.OnDestroy"}),
              Journal());

    // A single load replaces every loaded scene; the kept object stays.
    const Ref<engine::GameObject> hall(lobby->GetRootGameObjects()[0]);
    Scene* again = SceneManager::LoadScene("Arena");
    ASSERT_NE(nullptr, again);
    EXPECT_FALSE(hall.IsAlive());
    EXPECT_EQ(again, SceneManager::ActiveScene());
    // Lobby was removed and the new scene added at the end, so the kept scene moves from index 1
    // to 0.
    EXPECT_EQ((std::vector<Scene*>{kept, again}), (std::vector<Scene*>{SceneManager::GetSceneAt(0), SceneManager::GetSceneAt(1)}));
    EXPECT_EQ(engine::LocalPhysicsMode::None, again->LocalPhysics());
    ASSERT_FALSE(keeper->IsDestroyed());
    EXPECT_TRUE(keeper->SurvivesSceneLoad());
    EXPECT_EQ(kept, keeper->GetScene());
    EXPECT_EQ(1u, log_.errors.size());
    // Arena is now the sole scene besides the kept one, so unloading it is refused with a second
    // error.
    EXPECT_EQ(nullptr, SceneManager::UnloadSceneAsync(again));
    EXPECT_EQ(2u, log_.errors.size());
    // The keeper survives scene loads, so it is destroyed by hand to stay out of later tests.
    engine::DestroyImmediate(keeper);
}

TEST_F(SceneManagerTest, AnAsynchronousLoadHappensOnALaterFrame)
{
    Scene* active = SceneManager::ActiveScene();
    const int count = SceneManager::SceneCount();
    const auto load = SceneManager::LoadSceneAsync("Lobby", LoadSceneMode::Additive);
    // Until the pump the scene cannot be found by name, and the operation is not done.
    EXPECT_EQ(nullptr, SceneManager::GetSceneByName("Lobby"));
    EXPECT_FALSE(load->IsDone());
    Resources::PumpAsync();
    EXPECT_TRUE(load->IsDone());
    Scene* lobby = SceneManager::GetSceneByName("Lobby");
    ASSERT_NE(nullptr, lobby);
    EXPECT_EQ(active, SceneManager::ActiveScene());
    // Relative to the count at the start, because scenes from earlier tests may still be loaded.
    EXPECT_EQ(count + 1, SceneManager::SceneCount());
    EXPECT_EQ((std::vector<std::string>{"hall.Awake"}), Journal());
    // Puts the scene list back as it was; the unload takes effect in the pump that follows.
    SceneManager::UnloadSceneAsync(lobby);
    Resources::PumpAsync();
}

TEST_F(SceneManagerTest, AMissingOrBadSceneChangesNothingAndNamesTheFile)
{
    struct Case {
        const char* name;
        const char* error;
    };
    // The second name would lead back to the existing Lobby file, yet it is refused, and the error
    // quotes the name as given.
    const Case cases[] = {
        {"Nowhere", "Scenes/Nowhere.json"},
        {"../Scenes/Lobby", "\"../Scenes/Lobby\""},
        {"Truncated", "Scenes/Truncated.json"},
        {"BadComponent", "ScenesTesting::Nowhere"},
        {"BadEnvironment", "fog"},
    };
    Scene* start = SceneManager::ActiveScene();
    const int count = SceneManager::SceneCount();
    const int roots = start->RootCount();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        log_.errors.clear();
        EXPECT_EQ(nullptr, SceneManager::LoadScene(each.name));
        EXPECT_EQ(start, SceneManager::ActiveScene());
        EXPECT_EQ(count, SceneManager::SceneCount());
        EXPECT_EQ(roots, start->RootCount());
        // Asserted before errors[0] is read, and exact, so one bad scene yields one message.
        ASSERT_EQ(1u, log_.errors.size());
        EXPECT_NE(std::string::npos, log_.errors[0].find(each.error)) << log_.errors[0];
    }
    // No load event was sent and no Probe woke, so the failing scenes left no trace in either
    // record.
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(nullptr, SceneManager::UnloadSceneAsync("Nowhere"));
    // The list was not cleared after the last case, so this is its one error plus the one for the
    // unknown scene.
    EXPECT_EQ(2u, log_.errors.size());
}

TEST_F(SceneManagerTest, AMissingSkyMaterialIsAnErrorNamingTheSceneWhichStillLoads)
{
    Scene* scene = SceneManager::LoadScene("Starless");
    ASSERT_NE(nullptr, scene);
    // The material stays null while the scene's objects are created as usual, unlike the bad
    // scenes above, which fail as a whole.
    EXPECT_EQ(nullptr, scene->Environment().skybox);
    EXPECT_EQ((std::vector<std::string>{"Ground"}), RootNames(*scene));
    // Asserted first because back() on an empty list is undefined.
    ASSERT_FALSE(log_.errors.empty());
    EXPECT_NE(std::string::npos,
              log_.errors.back().find("Scenes/Starless.json: there is no sky material \"Skies/None\""))
        << log_.errors.back();
}
