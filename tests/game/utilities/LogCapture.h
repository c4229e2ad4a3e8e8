/*
 * Routes log messages into a list by installing a callback in the shared LoggerProxy::TestSink on
 * construction and clearing it on destruction. Captures must not overlap, since a second one takes
 * over the sink.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LogType.h"
#include "game/utilities/LoggerProxy.h"

// Collects what goes through the game's logging facade while it lives.
class LogCapture {
public:
    struct Message {
        engine::LogType type;
        std::string text;
        bool operator==(const Message&) const = default;
    };

    LogCapture()
    {
        Utilities::LoggerProxy::TestSink = [this](engine::LogType type, std::string_view text) {
            messages.push_back({type, std::string(text)});
        };
    }
    ~LogCapture() { Utilities::LoggerProxy::TestSink = nullptr; }
    // The callback holds this object's address, so a copy would receive nothing, yet its
    // destructor would clear the sink.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Message> messages;
};
