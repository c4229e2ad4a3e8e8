/*
 * Keeps one process-wide list of scenes and takes them through creation, loading and unloading. A
 * load builds its scene outside the list, adds it only on success and, when Single, unloads the
 * others before the new objects are activated. Async requests are queued as deferred calls; an
 * unload marks its scene as leaving at once and does the rest in UnloadNow, which a Single load
 * shares. Event handlers run between these steps and may change the list, so the unloading loops
 * walk copies made of Refs.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/assets/DeferredOperation.h"
#include "engine/core/CallbackScope.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/ProgrammingError.h"
#include "engine/scenes/SceneFile.h"

namespace engine {

namespace {

struct Scenes {
    // Held by pointer, so the addresses in active, persistent and callers' hands stay valid when
    // the vector grows.
    std::vector<std::unique_ptr<Scene>> all;
    Scene* active = nullptr;
    // Made on the first DontDestroyOnLoad.
    Scene* persistent = nullptr;
    // Incremented before use: the first scene gets 1, and no number returns after an unload.
    int lastHandle = 0;

    Scene* Add(std::string name)
    {
        all.push_back(std::make_unique<Scene>(std::move(name), ++lastHandle));
        return all.back().get();
    }

    bool Contains(const Scene* scene) const
    {
        return std::any_of(all.begin(), all.end(), [scene](const auto& each) { return each.get() == scene; });
    }

    // A loaded scene other than `scene` that can be active and is not on its way out, or null.
    Scene* OtherStaying(const Scene* scene) const
    {
        // The earliest match wins. With [A, persistent, B, C] and A leaving, the result is B, or C
        // once B is marked as unloading.
        for (const auto& each : all) {
            if (each.get() != scene && each.get() != persistent && each->IsLoaded()) {
                return each.get();
            }
        }
        return nullptr;
    }
};

// Never freed: objects left at exit stay valid while other statics go away.
Scenes& State()
{
    static Scenes* scenes = [] {
        auto* created = new Scenes();
        created->active = created->Add("Untitled");
        return created;
    }();
    return *scenes;
}

// A handler's std::exception is logged here, so the load or unload that raised the event goes on
// with its remaining steps.
void RaiseInScope(const auto& event, auto... args)
{
    const CallbackScope scope;
    try {
        event.Raise(args...);
    } catch (const std::exception& exception) {
        Log::Exception(exception);
    }
}

} // namespace

Scene* SceneManager::ActiveScene() { return State().active; }

void SceneManager::SetActiveScene(Scene* scene)
{
    if (scene == nullptr) {
        throw ProgrammingError("the active scene cannot be null");
    }
    State().active = scene;
}

int SceneManager::SceneCount() { return static_cast<int>(State().all.size()); }

Scene* SceneManager::GetSceneAt(int index)
{
    Scenes& scenes = State();
    if (index < 0 || index >= static_cast<int>(scenes.all.size())) {
        throw ProgrammingError("scene index " + std::to_string(index) + " is out of range");
    }
    return scenes.all[static_cast<std::size_t>(index)].get();
}

Scene* SceneManager::GetSceneByName(std::string_view name)
{
    for (const auto& scene : State().all) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene* SceneManager::CreateScene(std::string name) { return State().Add(std::move(name)); }

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneParameters parameters)
{
    Scenes& scenes = State();
    auto scene = std::make_unique<Scene>(std::string(name), ++scenes.lastHandle);
    scene->localPhysics_ = parameters.localPhysicsMode;
    SceneFile file;
    // The scene is not in the list yet, so a failed build drops it and leaves the other scenes as
    // they were.
    if (!file.BuildInto(*scene)) {
        return nullptr;
    }
    Scene* loaded = scene.get();
    scenes.all.push_back(std::move(scene));
    if (parameters.loadSceneMode == LoadSceneMode::Single) {
        // Set before the unloading, so UnloadNow finds none of the leaving scenes active and picks
        // no replacement.
        scenes.active = loaded;
        // UnloadNow erases from scenes.all, which would break a loop over it. The Refs also show
        // when a callback has already removed one of these scenes.
        std::vector<Ref<Scene>> others;
        for (const auto& each : scenes.all) {
            if (each.get() != loaded && each.get() != scenes.persistent) {
                others.emplace_back(each.get());
            }
        }
        for (const Ref<Scene>& other : others) {
            if (other) {
                UnloadNow(other.Get());
            }
        }
    }
    RaiseInScope(SceneActivating(), loaded);
    file.Activate();
    RaiseInScope(SceneLoaded(), loaded, parameters.loadSceneMode);
    return loaded;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneParameters parameters)
{
    // The name is copied because the view may be gone when the call runs. LoadScene's null is
    // dropped here, so a failed load shows only in the log.
    return DeferredOperation::Schedule([name = std::string(name), parameters] { LoadScene(name, parameters); });
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene)
{
    Scenes& scenes = State();
    if (scene == nullptr || !scenes.Contains(scene)) {
        Log::Error("UnloadSceneAsync: the scene is not loaded");
        return nullptr;
    }
    if (scene == scenes.persistent) {
        Log::Error("UnloadSceneAsync: the scene of the objects kept by DontDestroyOnLoad is never unloaded");
        return nullptr;
    }
    if (!scene->IsLoaded()) {
        Log::Error("UnloadSceneAsync: scene '" + scene->Name() + "' is being unloaded already");
        return nullptr;
    }
    // Scenes already leaving do not count. With A and B loaded, a request for A marks it, and one
    // for B made before A is gone finds nothing else and is refused.
    if (scenes.OtherStaying(scene) == nullptr) {
        Log::Error("UnloadSceneAsync: scene '" + scene->Name() + "' is the last loaded scene");
        return nullptr;
    }
    // Marked now, not when the deferred call runs, so a second request is refused and OtherStaying
    // skips this scene meanwhile.
    scene->loaded_ = false;
    return DeferredOperation::Schedule([target = Ref<Scene>(scene)] {
        // A single load may have unloaded it meanwhile.
        if (target) {
            UnloadNow(target.Get());
        }
    });
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name)
{
    Scene* scene = GetSceneByName(name);
    if (scene == nullptr) {
        Log::Error("UnloadSceneAsync: no loaded scene is named '" + std::string(name) + "'");
        return nullptr;
    }
    return UnloadSceneAsync(scene);
}

void SceneManager::UnloadNow(Scene* scene)
{
    Scenes& scenes = State();
    // Switched before any object is destroyed, so roots created by callbacks during the unload go
    // to a scene that stays.
    if (scenes.active == scene) {
        if (Scene* other = scenes.OtherStaying(scene)) {
            scenes.active = other;
        }
    }
    const CallbackScope scope;
    scene->loaded_ = false;
    // Destroying one root can run code that destroys others. The list is fixed first, and a Ref
    // reads null for a root already gone.
    std::vector<Ref<GameObject>> roots;
    for (GameObject* root : scene->GetRootGameObjects()) {
        roots.emplace_back(root);
    }
    for (const Ref<GameObject>& root : roots) {
        DestroyImmediate(root.Get());
    }
    RaiseInScope(SceneUnloaded(), scene);
    // Looked up after the event: a handler that adds a scene can reallocate the vector and would
    // leave an earlier iterator dangling.
    const auto found =
        std::find_if(scenes.all.begin(), scenes.all.end(), [scene](const auto& each) { return each.get() == scene; });
    // Ownership is taken out first, as the erase would otherwise delete the scene on the spot.
    std::unique_ptr<Scene> unloaded = std::move(*found);
    scenes.all.erase(found);
    CallbackScope::Free(std::move(unloaded));
}

Event<Scene*>& SceneManager::SceneActivating()
{
    static auto* activating = new Event<Scene*>();
    return *activating;
}

Event<Scene*, LoadSceneMode>& SceneManager::SceneLoaded()
{
    static auto* loaded = new Event<Scene*, LoadSceneMode>();
    return *loaded;
}

Event<Scene*>& SceneManager::SceneUnloaded()
{
    static auto* unloaded = new Event<Scene*>();
    return *unloaded;
}

void DontDestroyOnLoad(GameObject* object)
{
    if (object == nullptr) {
        return;
    }
    if (object->GetTransform()->Parent() != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '" + object->Name() + "' has a parent");
        return;
    }
    object->survivesSceneLoad_ = true;
    Scenes& scenes = State();
    if (scenes.persistent == nullptr) {
        scenes.persistent = scenes.Add("DontDestroyOnLoad");
    }
    Scene& from = *object->GetScene();
    Scene& to = *scenes.persistent;
    if (&from == &to) {
        return;
    }
    const auto found = std::find_if(from.roots_.begin(), from.roots_.end(),
                                    [object](const auto& each) { return each.get() == object; });
    // The two vectors differ, so push_back leaves the iterator valid for the erase, which removes
    // the emptied slot and keeps the other roots in order.
    to.roots_.push_back(std::move(*found));
    from.roots_.erase(found);
    object->SetSceneOfSubtree(&to);
}

} // namespace engine
