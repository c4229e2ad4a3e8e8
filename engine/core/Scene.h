#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scenes/LocalPhysicsMode.h"
#include "engine/scenes/SceneEnvironment.h"

namespace engine {

// A set of root objects, in order; the scene owns them and, through them, their trees.
// SceneManager creates, loads and unloads scenes; a Ref<Scene> reads null once its scene
// has been unloaded. It holds the assets its file names.
class Scene : public Object {
public:
    Scene(std::string name, int handle);
    ~Scene() override;

    const std::string& Name() const { return name_; }
    int Handle() const { return handle_; }
    // False once its unloading has begun.
    bool IsLoaded() const { return loaded_; }

    int RootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

    LocalPhysicsMode LocalPhysics() const { return localPhysics_; }
    // Its lighting and fog, for the renderer and for code that copies them between scenes.
    SceneEnvironment& Environment() { return environment_; }
    const SceneEnvironment& Environment() const { return environment_; }

private:
    friend class Transform;
    friend class SceneManager;
    friend class SceneFile;
    friend void DontDestroyOnLoad(GameObject* object);

    // A scene goes only by being unloaded; destroying it is refused (and logged).
    void DestroyNow() override;

    std::string name_;
    int handle_;
    bool loaded_ = true;
    LocalPhysicsMode localPhysics_ = LocalPhysicsMode::None;
    SceneEnvironment environment_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    // The assets its file names, held while it is loaded.
    std::vector<std::shared_ptr<Object>> heldAssets_;
};

} // namespace engine
