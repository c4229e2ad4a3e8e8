#pragma once

#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/flow/EnvironmentController.h"

namespace Game {

// The loaded environment scene of the current level. Main knows it as Main::EnvironmentInfo.
struct EnvironmentInfo {
    EnvironmentInfo(std::string environmentName, engine::Scene* environmentScene,
                    Game::EnvironmentController* environmentController)
        : EnvironmentName(std::move(environmentName)), EnvironmentScene(environmentScene),
          EnvironmentController(environmentController)
    {
    }

    std::string EnvironmentName;
    engine::Ref<engine::Scene> EnvironmentScene;
    engine::Ref<Game::EnvironmentController> EnvironmentController;
};

} // namespace Game
