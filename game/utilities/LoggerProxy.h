#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/LogType.h"

namespace Utilities {

// The game's logging facade. It writes nowhere, so nothing the game does may depend on
// it; callers still build their messages. A test that checks a message attaches a sink.
class LoggerProxy {
public:
    using Sink = std::function<void(engine::LogType, std::string_view)>;

    static void Log(std::string_view str) { Forward(engine::LogType::Log, str); }
    static void Log(int value)
    {
        if (TestSink) {
            Forward(engine::LogType::Log, std::to_string(value));
        }
    }
    static void LogWarning(std::string_view str) { Forward(engine::LogType::Warning, str); }
    static void LogError(std::string_view str) { Forward(engine::LogType::Error, str); }
    static void LogException(const std::exception& exception) { Forward(engine::LogType::Exception, exception.what()); }

    // Empty outside tests.
    static inline Sink TestSink;

private:
    static void Forward(engine::LogType type, std::string_view text)
    {
        if (TestSink) {
            TestSink(type, text);
        }
    }
};

} // namespace Utilities
