/*
 * Lends out a scene's roots without giving up ownership and turns direct destruction into a logged
 * error.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"

namespace engine {

Scene::Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    // A copy, so removing a root does not disturb a caller's walk.
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& root : roots_) {
        roots.push_back(root.get());
    }
    return roots;
}

void Scene::DestroyNow()
{
    Log::Error("scene '" + name_ + "' cannot be destroyed; unload it with SceneManager::UnloadSceneAsync");
}

} // namespace engine
