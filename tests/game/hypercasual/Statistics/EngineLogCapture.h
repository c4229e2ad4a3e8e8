/*
 * Lets a test compare the engine's log messages, with their types, in the order they arrived.
 * Construction turns the echo off and subscribes a callback that appends to messages; destruction
 * unsubscribes and turns the echo on.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/LogType.h"

// Collects what reaches the engine log while it lives, without echoing it.
class EngineLogCapture {
public:
    struct Message {
        engine::LogType type;
        std::string text;
        // Lets whole lists of messages be compared in one expectation.
        bool operator==(const Message&) const = default;
    };

    EngineLogCapture()
    {
        engine::Log::SetEcho(false);
        engine::Log::SetMainThread();
        token_ = engine::Log::MessageReceived().Subscribe(
            [this](const std::string& text, const std::string&, engine::LogType type) {
                messages.push_back({type, text});
            });
    }
    ~EngineLogCapture()
    {
        // Must happen before the members die, because the callback writes to messages through this
        // object's address.
        engine::Log::MessageReceived().Unsubscribe(token_);
        engine::Log::SetEcho(true);
    }
    // The subscription holds this object's address and the token belongs to one owner, so a copy
    // would unsubscribe it twice.
    EngineLogCapture(const EngineLogCapture&) = delete;
    EngineLogCapture& operator=(const EngineLogCapture&) = delete;

    std::vector<std::string> TextsOfType(engine::LogType type) const
    {
        std::vector<std::string> texts;
        for (const Message& message : messages) {
            if (message.type == type) {
                texts.push_back(message.text);
            }
        }
        return texts;
    }

    std::vector<Message> messages;

private:
    engine::Log::MessageEvent::Token token_ = 0;
};
