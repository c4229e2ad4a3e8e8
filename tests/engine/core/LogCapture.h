/*
 * Keeps a log subscription for the lifetime of one object and sorts incoming texts into two lists,
 * dropping Log and Assert messages.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::test {

// Collects the warnings and errors logged while it lives, with echo off.
class LogCapture {
public:
    LogCapture()
    {
        Log::SetEcho(false);
        // Messages from other threads do not reach subscribers, so the constructing thread claims
        // the main role.
        Log::SetMainThread();
        token_ = Log::MessageReceived().Subscribe([this](const std::string& text, const std::string&, LogType type) {
            if (type == LogType::Warning) {
                warnings.push_back(text);
            } else if (type == LogType::Error || type == LogType::Exception) {
                errors.push_back(text);
            }
        });
    }
    ~LogCapture()
    {
        Log::MessageReceived().Unsubscribe(token_);
        Log::SetEcho(true);
    }
    // The subscribed lambda holds this, so a copy would share the token and unsubscribe it twice.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> warnings;
    std::vector<std::string> errors;

private:
    Log::MessageEvent::Token token_ = 0;
};

} // namespace engine::test
