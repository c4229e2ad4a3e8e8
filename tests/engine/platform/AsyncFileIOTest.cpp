/*
 * Exercises file requests that run in the background but complete only when the main thread pumps.
 * A test starts a read, write or append, receives a shared request, and pumps until that request
 * is done; before then its result must not be relied on. Requests are carried out in the order
 * they were made, which lets a later one depend on an earlier one's file. Shutdown and normal
 * process exit are covered too: both must finish queued writes.
 */
#include "engine/platform/AsyncFileIO.h"

#include "engine/platform/Files.h"
#include "engine/platform/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using engine::AsyncFileIO;
using engine::AsyncFileRequest;

namespace {

class AsyncFileIOTest : public testing::Test {
protected:
    // The service is static, so it is shut down after each test, and no request or callback
    // carries over into the next one.
    void TearDown() override { AsyncFileIO::Shutdown(); }

    // Pumps as a frame loop would until the request is done.
    static bool PumpUntilDone(const AsyncFileRequest& request)
    {
        // The deadline turns a request that never completes into a failed assertion instead of a
        // hanging test run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request.IsDone()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            AsyncFileIO::PumpCompletions();
        }
        return true;
    }

    TemporaryDirectory temporary_;
};

// A repeating pattern that depends on position, so shifted or missing bytes show up. The product
// wraps at 256: byte 36 is 252 and byte 37 is 259 - 256 = 3.
std::vector<std::uint8_t> SampleBytes(std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    return bytes;
}

} // namespace

TEST_F(AsyncFileIOTest, WriteThenReadCompleteInOrderOnTheMainThreadOnlyWhenPumped)
{
    const auto path = temporary_.Path() / "save.bin";
    const auto bytes = SampleBytes(100'003);
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> completed;
    std::vector<std::thread::id> threads;
    auto record = [&](const char* name) {
        // The name is captured by value because it is a parameter of the outer lambda and is gone
        // once that returns; the vectors are captured by reference and outlive the pumping.
        return [&, name](const AsyncFileRequest&) {
            completed.push_back(name);
            threads.push_back(std::this_thread::get_id());
        };
    };

    const auto write = AsyncFileIO::WriteBytes(path, bytes, record("write"));
    // Queued behind the write, so it reads what the write left.
    const auto read = AsyncFileIO::ReadBytes(path, record("read"));
    // Gives the background work time to run. Even if the write has reached the disk by now,
    // nothing may show as done or call back without a pump.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(write->IsDone());
    EXPECT_EQ(0.0f, write->Progress());
    EXPECT_TRUE(completed.empty());

    // Waiting for the read alone is enough: it was queued last, so the write has completed by
    // then.
    ASSERT_TRUE(PumpUntilDone(*read));
    EXPECT_EQ((std::vector<std::string>{"write", "read"}), completed);
    EXPECT_EQ((std::vector<std::thread::id>{mainThread, mainThread}), threads);
    EXPECT_TRUE(write->Succeeded());
    EXPECT_EQ(bytes.size(), write->ByteCount());
    EXPECT_EQ(1.0f, write->Progress());
    EXPECT_TRUE(read->Succeeded());
    EXPECT_EQ(bytes.size(), read->ByteCount());
    EXPECT_EQ(bytes, read->Bytes());
    EXPECT_EQ(path, read->Path());
}

TEST_F(AsyncFileIOTest, FailuresAndEmptyFilesReportExactCounts)
{
    const auto regularFile = temporary_.Path() / "file";
    ASSERT_TRUE(engine::Files::WriteAllText(regularFile, "x").succeeded);
    const auto empty = temporary_.Path() / "empty";

    struct Case {
        const char* name;
        std::function<std::shared_ptr<AsyncFileRequest>()> start;
        bool succeeds;
    };
    // The order matters: the third case creates the empty file that the fourth one reads.
    const Case cases[] = {
        {"read of a missing file", [&] { return AsyncFileIO::ReadBytes(temporary_.Path() / "missing"); }, false},
        {"write below a regular file", [&] { return AsyncFileIO::WriteBytes(regularFile / "below", SampleBytes(10)); }, false},
        {"write of nothing", [&] { return AsyncFileIO::WriteBytes(empty, {}); }, true},
        {"read of an empty file", [&] { return AsyncFileIO::ReadBytes(empty); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto request = c.start();
        ASSERT_TRUE(PumpUntilDone(*request));
        EXPECT_EQ(c.succeeds, request->Succeeded());
        EXPECT_EQ(c.succeeds, request->Error().empty()) << request->Error();
        // Zero holds for the failures as well as the empty files: the write of 10 bytes below a
        // regular file must not report bytes it never stored.
        EXPECT_EQ(0u, request->ByteCount());
        EXPECT_TRUE(request->Bytes().empty());
    }
}

TEST_F(AsyncFileIOTest, CallbacksMayStartNewRequests)
{
    const auto path = temporary_.Path() / "chained";
    std::shared_ptr<AsyncFileRequest> read;
    // The callback runs inside PumpCompletions, so this checks that a request can be queued while
    // completions are being handed out. It fills the outer variable, which is still null until
    // then.
    const auto write = AsyncFileIO::WriteBytes(path, SampleBytes(5), [&](const AsyncFileRequest& done) {
        EXPECT_TRUE(done.Succeeded());
        read = AsyncFileIO::ReadBytes(path);
    });
    ASSERT_TRUE(PumpUntilDone(*write));
    ASSERT_TRUE(read);
    ASSERT_TRUE(PumpUntilDone(*read));
    EXPECT_EQ(SampleBytes(5), read->Bytes());
}

TEST_F(AsyncFileIOTest, ShutdownFinishesEveryQueuedWriteAndALaterRequestStillWorks)
{
    constexpr int count = 40;
    bool anyCallbackRan = false;
    std::vector<std::shared_ptr<AsyncFileRequest>> writes;
    for (int i = 0; i < count; ++i) {
        // Each file has its own length, 4096 to 4135 bytes, so contents written to the wrong path
        // would be noticed.
        writes.push_back(AsyncFileIO::WriteBytes(temporary_.Path() / std::to_string(i), SampleBytes(4096 + i),
                                                 [&](const AsyncFileRequest&) { anyCallbackRan = true; }));
    }
    // Returns only after the queued writes are on disk, yet completes none of them: their
    // callbacks are dropped and the requests stay not done, even after a later pump.
    AsyncFileIO::Shutdown();
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(SampleBytes(4096 + i), engine::Files::ReadAllBytes(temporary_.Path() / std::to_string(i)).contents) << i;
    AsyncFileIO::PumpCompletions();
    EXPECT_FALSE(anyCallbackRan);
    EXPECT_FALSE(writes.back()->IsDone());

    // No explicit restart is needed after Shutdown; the next request brings the service back up.
    const auto read = AsyncFileIO::ReadBytes(temporary_.Path() / "0");
    ASSERT_TRUE(PumpUntilDone(*read));
    EXPECT_EQ(4096u, read->ByteCount());
}

TEST_F(AsyncFileIOTest, QueuedWritesFinishWhenTheProcessExitsNormally)
{
    constexpr int count = 20;
    // Exit behaviour needs a process of its own, so a child queues the writes and the parent
    // inspects the files.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (int i = 0; i < count; ++i)
            AsyncFileIO::WriteBytes(temporary_.Path() / std::to_string(i), SampleBytes(10'000 + i));
        // std::exit runs exit handlers and static destructors, which gives the queued writes their
        // chance to finish; _exit would skip them. It does not destroy the fixture, so the
        // temporary directory remains for the parent.
        std::exit(0);
    }
    int status = 0;
    // The parent must wait for the child to end before reading, or it could see files not yet
    // written.
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(SampleBytes(10'000 + i), engine::Files::ReadAllBytes(temporary_.Path() / std::to_string(i)).contents) << i;
}

TEST_F(AsyncFileIOTest, AppendsAddWholeLinesInRequestOrderAndCreateTheFile)
{
    const auto path = temporary_.Path() / "lines.jsonl";
    const auto asBytes = [](const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    std::shared_ptr<AsyncFileRequest> last;
    for (int i = 0; i < 50; ++i)
        last = AsyncFileIO::AppendBytes(path, asBytes("line " + std::to_string(i) + "\n"));
    ASSERT_TRUE(PumpUntilDone(*last));
    EXPECT_TRUE(last->Succeeded());
    EXPECT_EQ(8u, last->ByteCount());

    std::string expected;
    for (int i = 0; i < 50; ++i)
        expected += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(expected, engine::Files::ReadAllText(path).contents);

    // The path is a regular file by now, so nothing can be created beneath it and the append must
    // fail with an error text.
    const auto below = AsyncFileIO::AppendBytes(path / "below", asBytes("x\n"));
    ASSERT_TRUE(PumpUntilDone(*below));
    EXPECT_FALSE(below->Succeeded());
    EXPECT_FALSE(below->Error().empty());
}
