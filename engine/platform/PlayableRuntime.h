#pragma once

#include <optional>
#include <string>

namespace engine {

// The playable-advertisement runtime that hosts the playable edition.
class PlayableRuntime {
public:
    virtual ~PlayableRuntime() = default;

    // Hands the player over to the store page of the full game; each link overrides the
    // runtime's own for its platform.
    virtual void InstallFullGame(const std::optional<std::string>& androidLink = std::nullopt,
                                 const std::optional<std::string>& iosLink = std::nullopt) = 0;
    virtual void GameEnded() = 0;
};

} // namespace engine
