#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/scenes/LoadSceneParameters.h"

namespace engine {

// The loaded scenes in load order and the active one, which receives new roots. There is
// one scene from the start. Scenes are read by name from <assets root>/Scenes/<name>.json:
//   { "roots": [ ...objects in the template format... ], "environment": { ... } }
// Objects kept by DontDestroyOnLoad live in a scene of their own, "DontDestroyOnLoad": one
// of the loaded scenes once it exists, so lookups find them, but never active or unloaded.
class SceneManager {
public:
    static Scene* ActiveScene();
    static void SetActiveScene(Scene* scene);
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    // The first loaded scene of that name, or null.
    static Scene* GetSceneByName(std::string_view name);
    static Scene* CreateScene(std::string name);

    // Loads now. A Single load makes the new scene active and then unloads every other one
    // (SceneUnloaded is raised for each); an Additive one leaves the active scene. Then the
    // scene's objects get Awake and OnEnable, and SceneLoaded is raised. A missing or bad file is logged,
    // changes nothing and gives null.
    static Scene* LoadScene(std::string_view name, LoadSceneParameters parameters = {});
    // The same on a later frame (Resources::PumpAsync).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneParameters parameters = {});
    // On a later frame: another loaded scene becomes active if this one was, the scene's
    // objects are destroyed, SceneUnloaded is raised and then the scene itself goes. Null,
    // with the reason logged, for a scene that is not loaded, is being unloaded already, is
    // the last one left or is the scene of the objects kept by DontDestroyOnLoad.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    // Raised when a loaded scene's objects exist but have not had Awake and OnEnable yet
    // (a scene's own physics world is made here, before its colliders look for one).
    static Event<Scene*>& SceneActivating();
    // Raised once a scene's objects exist (they have had Awake and OnEnable).
    static Event<Scene*, LoadSceneMode>& SceneLoaded();
    // Raised after a scene's objects are destroyed; the scene is freed right after.
    static Event<Scene*>& SceneUnloaded();

private:
    static void UnloadNow(Scene* scene);
};

// Moves a root object, with its tree, into the scene of objects that survive the loading
// of other scenes. Only roots can; for any other object it is logged as a warning and ignored.
void DontDestroyOnLoad(GameObject* object);

} // namespace engine
