#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Scene;

// A scene's file, <assets root>/Scenes/<scene name>.json:
//   { "roots": [ ...objects in the template format... ],
//     "environment": { ...SceneEnvironment's fields... } }
// Building it takes two steps, so that a bad file is found before anything else changes.
class SceneFile {
public:
    // Reads the file and builds its objects into the scene, their roots inactive for now;
    // the scene holds the assets they name. False, with the error logged naming the file and
    // nothing left built, when it cannot.
    bool BuildInto(Scene& scene);
    // Activates the roots the file has active, in one creation batch, so that every Awake
    // sees the whole scene.
    void Activate() const;

private:
    void Build(const Json& json, const std::string& source, Scene& scene);

    std::vector<std::pair<Ref<GameObject>, bool>> roots_;
};

} // namespace engine
