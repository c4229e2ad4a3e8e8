/*
 * Records each call in the counter and the log instead of reaching a host. Install requests are
 * also kept in call order; an absent link stays nullopt there and is logged as "default".
 */
#include "engine/platform/LocalPlayableRuntime.h"

#include "engine/core/Log.h"

namespace engine {

void LocalPlayableRuntime::InstallFullGame(const std::optional<std::string>& androidLink,
                                           const std::optional<std::string>& iosLink)
{
    counter_.Count("InstallFullGame");
    installs_.push_back({androidLink, iosLink});
    Log::Message("[LocalPlayableRuntime] install the full game (android: " + androidLink.value_or("default") +
                 ", ios: " + iosLink.value_or("default") + ")");
}

void LocalPlayableRuntime::GameEnded()
{
    counter_.Count("GameEnded");
    Log::Message("[LocalPlayableRuntime] game ended");
}

} // namespace engine
