#include "engine/core/SceneManager.h"

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProgrammingError.h"

namespace engine {

namespace {

struct Scenes {
    std::vector<std::unique_ptr<Scene>> all;
    Scene* active = nullptr;
    int lastHandle = 0;

    Scene* Add(std::string name)
    {
        all.push_back(std::make_unique<Scene>(std::move(name), ++lastHandle));
        return all.back().get();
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

Scene* SceneManager::CreateScene(std::string name) { return State().Add(std::move(name)); }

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
}

} // namespace engine
