/*
 * Keeps what was asked of the playable runtime so it can be read back: the install requests with
 * their links, and the call counts.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/CallCounter.h"
#include "engine/platform/PlayableRuntime.h"

namespace engine {

// The playable runtime where there is none: each call is logged and kept.
class LocalPlayableRuntime final : public PlayableRuntime {
public:
    struct Install {
        std::optional<std::string> androidLink;
        std::optional<std::string> iosLink;
    };

    void InstallFullGame(const std::optional<std::string>& androidLink = std::nullopt,
                         const std::optional<std::string>& iosLink = std::nullopt) override;
    void GameEnded() override;

    // A reference into this object: a later InstallFullGame shows up in it and may move the
    // elements, so don't hold on to one.
    const std::vector<Install>& Installs() const { return installs_; }
    const CallCounter& Counter() const { return counter_; }

private:
    std::vector<Install> installs_;
    CallCounter counter_;
};

} // namespace engine
