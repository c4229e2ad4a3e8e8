#pragma once

#include "engine/core/SceneManager.h"

namespace engine {

// Makes a scene the active one, so new roots go there, until the scope ends.
class ActiveSceneScope {
public:
    explicit ActiveSceneScope(Scene& scene) : previous_(SceneManager::ActiveScene())
    {
        SceneManager::SetActiveScene(&scene);
    }
    ~ActiveSceneScope() { SceneManager::SetActiveScene(previous_); }
    ActiveSceneScope(const ActiveSceneScope&) = delete;
    ActiveSceneScope& operator=(const ActiveSceneScope&) = delete;

private:
    Scene* previous_;
};

} // namespace engine
