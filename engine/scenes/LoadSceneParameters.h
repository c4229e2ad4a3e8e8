/*
 * Bundles the choices for loading a scene; the constructor is not explicit, so a bare
 * LoadSceneMode converts, with physics left at None.
 */
#pragma once

#include "engine/scenes/LoadSceneMode.h"
#include "engine/scenes/LocalPhysicsMode.h"

namespace engine {

struct LoadSceneParameters {
    LoadSceneParameters(LoadSceneMode mode = LoadSceneMode::Single, LocalPhysicsMode physics = LocalPhysicsMode::None)
        : loadSceneMode(mode), localPhysicsMode(physics)
    {
    }

    LoadSceneMode loadSceneMode;
    LocalPhysicsMode localPhysicsMode;
};

} // namespace engine
