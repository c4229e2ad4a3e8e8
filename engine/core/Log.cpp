/*
 * Sends each log message to stderr and then, on the main thread only, to the subscribers together
 * with a stack trace. The short forms and Exception all go through Write. Echoing works from any
 * thread: the switch is atomic and a mutex keeps output in order.
 */
#include "engine/core/Log.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <typeinfo>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define PENMARROW_HAS_BACKTRACE 1
#endif

namespace engine {

namespace {

std::thread::id& MainThreadId()
{
    // Captured on the first call from any thread; SetMainThread assigns through the returned
    // reference.
    static std::thread::id id = std::this_thread::get_id();
    return id;
}

std::atomic<bool> echoEnabled{true};
std::mutex echoMutex;

void Echo(LogType type, std::string_view text)
{
    if (!echoEnabled.load()) {
        return;
    }
    std::lock_guard lock(echoMutex);
    if (type == LogType::Log) {
        // A string_view need not end in a zero, so the length is passed as the precision, which
        // has to be an int.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    } else {
        std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(text.size()), text.data());
    }
}

std::string Demangle(const char* name)
{
    int status = 0;
    // The result is allocated with malloc, hence the free below, which accepts null. On failure
    // the raw name is used.
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && readable ? readable : name;
    std::free(readable);
    return result;
}

} // namespace

const char* LogTypeName(LogType type)
{
    switch (type) {
    case LogType::Error: return "error";
    case LogType::Assert: return "assert";
    case LogType::Warning: return "warning";
    case LogType::Log: return "log";
    case LogType::Exception: return "exception";
    }
    return "log";
}

void Log::Message(std::string_view text) { Write(LogType::Log, text); }
void Log::Warning(std::string_view text) { Write(LogType::Warning, text); }
void Log::Error(std::string_view text) { Write(LogType::Error, text); }
void Log::Assert(std::string_view text) { Write(LogType::Assert, text); }

void Log::Exception(const std::exception& exception)
{
    // typeid on a reference gives the dynamic type, so a std::runtime_error caught as
    // std::exception is still logged under its own name.
    Write(LogType::Exception, Demangle(typeid(exception).name()) + ": " + exception.what());
}

void Log::Write(LogType type, std::string_view text)
{
    Echo(type, text);
    if (!IsMainThread()) {
        return;
    }
    MessageEvent& received = MessageReceived();
    // Spares the costly stack trace when nobody listens.
    if (received.Empty()) {
        return;
    }
    const std::string message(text);
    received.Raise(message, StackTrace(), type);
}

Log::MessageEvent& Log::MessageReceived()
{
    static MessageEvent event;
    return event;
}

void Log::SetMainThread() { MainThreadId() = std::this_thread::get_id(); }

bool Log::IsMainThread() { return MainThreadId() == std::this_thread::get_id(); }

void Log::SetEcho(bool echo) { echoEnabled.store(echo); }

std::string Log::StackTrace()
{
#ifdef PENMARROW_HAS_BACKTRACE
    void* frames[64];
    const int count = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, count);
    if (symbols == nullptr) {
        return {};
    }
    std::string trace;
    // Starts at 1 to leave out the frame of StackTrace itself.
    for (int i = 1; i < count; ++i) {
        trace += symbols[i];
        trace += '\n';
    }
    // One block holds the array and its strings, so the entries are not freed singly.
    std::free(symbols);
    return trace;
#else
    return {};
#endif
}

} // namespace engine
