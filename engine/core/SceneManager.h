#pragma once

#include <string>

#include "engine/core/Scene.h"

namespace engine {

// The scenes in creation order and the active one, which receives new roots. There is one
// scene from the start.
class SceneManager {
public:
    static Scene* ActiveScene();
    static void SetActiveScene(Scene* scene);
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* CreateScene(std::string name);
};

// Marks a root object to survive the loading of another scene. Only roots can; for any
// other object it is logged as a warning and ignored.
void DontDestroyOnLoad(GameObject* object);

} // namespace engine
