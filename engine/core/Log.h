#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/LogType.h"

namespace engine {

// The engine log. Every message is echoed to stderr (unless echo is off); subscribers of
// MessageReceived get (text, stack trace, type) for messages logged on the main thread only.
class Log {
public:
    using MessageEvent = Event<const std::string&, const std::string&, LogType>;

    static void Message(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Assert(std::string_view text);
    static void Exception(const std::exception& exception);
    static void Write(LogType type, std::string_view text);

    static MessageEvent& MessageReceived();

    // The thread whose messages reach subscribers; the thread that first used the log
    // unless set.
    static void SetMainThread();
    static bool IsMainThread();

    static void SetEcho(bool echo);

    // The calling thread's stack as text, one frame a line; empty when unavailable.
    static std::string StackTrace();
};

} // namespace engine
