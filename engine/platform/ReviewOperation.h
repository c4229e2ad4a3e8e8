#pragma once

#include <string>

#include "engine/core/AsyncOperation.h"

namespace engine {

// One step of the in-app review flow (the request or the launch), done in a later frame.
// Routines can wait on it.
class ReviewOperation final : public AsyncOperation {
public:
    static constexpr const char* kNoError = "NoError";

    bool IsDone() const override { return done_; }
    float Progress() const override { return done_ ? 1.0f : 0.0f; }
    // kNoError unless the step failed.
    const std::string& Error() const { return error_; }

    void Complete(std::string error);

private:
    bool done_ = false;
    std::string error_ = kNoError;
};

} // namespace engine
