/*
 * Subscribes to the engine's log event for the lifetime of one object and keeps the messages a
 * test wants to assert on, in order of arrival. Echo goes off before subscribing and comes back on
 * after unsubscribing, so a test declares the capture first, runs its code, then reads messages or
 * asks Count.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace fighter_test {

// Collects the engine log's warnings and errors while it lives, without echoing them.
class EngineLogCapture {
public:
    struct Message {
        engine::LogType type;
        std::string text;
    };

    EngineLogCapture()
    {
        engine::Log::SetEcho(false);
        engine::Log::SetMainThread();
        // The callback holds this, so the object must not be copied and the token has to be given
        // back before messages goes away.
        token_ = engine::Log::MessageReceived().Subscribe(
            [this](const std::string& text, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Warning || type == engine::LogType::Error) {
                    messages.push_back({type, text});
                }
            });
    }
    ~EngineLogCapture()
    {
        engine::Log::MessageReceived().Unsubscribe(token_);
        engine::Log::SetEcho(true);
    }
    EngineLogCapture(const EngineLogCapture&) = delete;
    EngineLogCapture& operator=(const EngineLogCapture&) = delete;

    // The messages of that type containing the text.
    int Count(engine::LogType type, const std::string& part) const
    {
        int count = 0;
        for (const Message& message : messages) {
            count += message.type == type && message.text.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::vector<Message> messages;

private:
    engine::Log::MessageEvent::Token token_{};
};

} // namespace fighter_test
