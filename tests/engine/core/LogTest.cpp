/*
 * Checks what a log subscriber receives and from which thread. The fixture turns echo off, claims
 * the main thread and subscribes before a test body runs; the handler appends to received_, which
 * the test then reads in call order. TearDown undoes the subscription and the echo setting because
 * Log is shared between tests.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/ProgrammingError.h"

using engine::Log;
using engine::LogType;

namespace {

struct Received {
    std::string text;
    LogType type;
};

class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        Log::SetMainThread();
        token_ = Log::MessageReceived().Subscribe(
            [this](const std::string& text, const std::string&, LogType type) { received_.push_back({text, type}); });
    }
    void TearDown() override
    {
        Log::MessageReceived().Unsubscribe(token_);
        Log::SetEcho(true);
    }
    std::vector<Received> received_;
    Log::MessageEvent::Token token_ = 0;
};

} // namespace

TEST_F(LogTest, SubscribersReceiveTextAndTypeOfEachKind)
{
    Log::Message("m");
    Log::Warning("w");
    Log::Error("e");
    Log::Assert("a");
    // The exception's text is its qualified class name, a colon and its message.
    Log::Exception(engine::ProgrammingError("unimplemented"));
    ASSERT_EQ(5u, received_.size());
    EXPECT_EQ(LogType::Log, received_[0].type);
    EXPECT_EQ(LogType::Warning, received_[1].type);
    EXPECT_EQ(LogType::Error, received_[2].type);
    EXPECT_EQ(LogType::Assert, received_[3].type);
    EXPECT_EQ(LogType::Exception, received_[4].type);
    EXPECT_EQ("engine::ProgrammingError: unimplemented", received_[4].text);
}

TEST_F(LogTest, MessagesFromOtherThreadsDoNotReachSubscribers)
{
    std::thread worker([] { Log::Error("from a worker"); });
    // Joining first matters: an earlier check could pass before the worker had logged.
    worker.join();
    EXPECT_TRUE(received_.empty());
}
