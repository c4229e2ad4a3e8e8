/*
 * Checks FileWriter's queued saves and whole-file loads, and how SaveDataPathUtil builds full
 * paths. With no frame loop running, the asynchronous tests start their requests and then pump
 * AsyncFileIO themselves until the callbacks have recorded what they expect. The recorded names,
 * bytes and errors are then compared, together with the contents left on disk.
 */
#include "game/hypercasual/FileWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AsyncFileIO.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Files.h"
#include "engine/platform/TemporaryDirectory.h"
#include "game/hypercasual/SaveDataPathUtil.h"

using Vornik::FileWriter;

namespace {

class FileWriterTest : public testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so file work is shut down while the
    // temporary directory still exists.
    void TearDown() override { engine::AsyncFileIO::Shutdown(); }

    // Pumps as a frame loop would until the condition holds.
    static bool PumpUntil(const std::function<bool()>& done)
    {
        // The limit makes a completion that never comes fail the test instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Tested before the first sleep, so a condition that already holds returns at once without
        // a pump.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine::AsyncFileIO::PumpCompletions();
        }
        return true;
    }

    TemporaryDirectory temporary_;
};

TEST_F(FileWriterTest, WritesCompleteInCallOrderPastAFailingOne)
{
    FileWriter writer;
    std::vector<std::string> completed;
    // Builds a callback that appends its name, with "!" added on an error. The name is captured by
    // value because the callback outlives this call; the list is captured by reference.
    auto note = [&completed](std::string name) {
        return [&completed, name](const FileWriter::Error& error) { completed.push_back(name + (error ? "!" : "")); };
    };
    const auto path = temporary_.Path() / "save.txt";
    writer.SaveAsync(path, "first", note("first"));
    // The folder "missing" was never created, so this save has to fail, and the one queued after
    // it must still run.
    writer.SaveAsync(temporary_.Path() / "missing" / "x.txt", "lost", note("failing"));
    writer.SaveAsync(path, "last", [&](const FileWriter::Error& error) {
        completed.push_back(error ? "last!" : "last");
        // Saved from inside a completion: queued behind nothing, written once.
        writer.SaveAsync(path, "again", note("again"));
    });
    // Nothing has been pumped yet, so all three saves still count.
    EXPECT_EQ(writer.QueuedCount(), 3u);

    ASSERT_TRUE(PumpUntil([&] { return completed.size() == 4; }));
    EXPECT_EQ(completed, (std::vector<std::string>{"first", "failing!", "last", "again"}));
    EXPECT_EQ(writer.QueuedCount(), 0u);
    EXPECT_EQ(engine::Files::ReadAllText(path).contents, "again");
}

TEST_F(FileWriterTest, ReadsAWholeFileOrReportsTheError)
{
    const auto path = temporary_.Path() / "data.bin";
    std::vector<std::uint8_t> bytes(200'000);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The values wrap at 256, so byte 20 holds 260 - 256 = 4; neighbouring bytes differ, which
        // shows up misplaced data.
        bytes[i] = static_cast<std::uint8_t>(i * 13);
    }
    ASSERT_TRUE(engine::Files::WriteAllBytes(path, bytes).succeeded);

    struct Outcome {
        bool done = false;
        // Empty when the read failed, which keeps a missing file apart from one with no bytes.
        std::optional<std::vector<std::uint8_t>> bytes;
        FileWriter::Error error;
    };
    Outcome present;
    Outcome missing;
    auto into = [](Outcome& outcome) {
        return [&outcome](std::optional<std::vector<std::uint8_t>> read, const FileWriter::Error& error) {
            // Replaces the whole outcome, so done turns true on success and failure alike and the
            // wait below ends either way.
            outcome = Outcome{true, std::move(read), error};
        };
    };
    FileWriter::LoadBinaryAsync(path, into(present));
    FileWriter::LoadBinaryAsync(temporary_.Path() / "none.bin", into(missing));
    ASSERT_TRUE(PumpUntil([&] { return present.done && missing.done; }));

    EXPECT_FALSE(present.error);
    EXPECT_EQ(present.bytes, bytes);
    EXPECT_TRUE(missing.error);
    EXPECT_FALSE(missing.bytes);
}

TEST(SaveDataPathUtilTest, JoinsRelativePathsToTheDataFolderAndKeepsRootedOnes)
{
    engine::DeviceInfo& device = engine::DeviceInfo::Current();
    // The data path is process-wide and no fixture restores it here. The checks are EXPECTs, which
    // carry on after a failure, so the last line still puts it back.
    const std::filesystem::path saved = device.DataPath();
    device.SetDataPath("/data/app");
    EXPECT_EQ(Vornik::SaveDataPathUtil::GetFolderPath(), "/data/app");
    EXPECT_EQ(Vornik::SaveDataPathUtil::MakeFullPath("saves/a.json"), "/data/app/saves/a.json");
    EXPECT_EQ(Vornik::SaveDataPathUtil::MakeFullPath("/tmp/b.json"), "/tmp/b.json");
    device.SetDataPath(saved);
}

} // namespace
