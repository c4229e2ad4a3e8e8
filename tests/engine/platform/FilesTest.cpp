/*
 * Checks that whole-file reads and writes are exact, and that failures are reported in the
 * returned result, with an error text and no bytes counted. Each test works in its own temporary
 * directory and counts the entries there, which exposes leftovers from a write whether it
 * succeeded or failed.
 */
#include "engine/platform/Files.h"

#include "engine/platform/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <chrono>

using engine::Files;

namespace {

// Counts direct children only: a folder is one entry whatever it contains.
std::size_t EntryCount(const std::filesystem::path& directory)
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory))
        ++count;
    return count;
}

} // namespace

TEST(Files, WritesReplaceTheWholeFileAndReadBackExactly)
{
    TemporaryDirectory temporary;
    const auto path = temporary.Path() / "data.bin";

    // Includes zeros, 255, a line feed and a carriage return, which would be lost or altered if
    // the data were handled as a C string or had its line endings translated.
    const std::vector<std::uint8_t> bytes{0, 1, 2, 0, 255, 10, 13};
    const auto written = Files::WriteAllBytes(path, bytes);
    EXPECT_TRUE(written.succeeded);
    EXPECT_EQ(bytes.size(), written.bytesWritten);
    EXPECT_EQ("", written.error);
    EXPECT_EQ(bytes, Files::ReadAllBytes(path).contents);

    // A shorter text over a longer file leaves no tail of the old one.
    EXPECT_EQ(2u, Files::WriteAllText(path, "hi").bytesWritten);
    const auto read = Files::ReadAllText(path);
    EXPECT_TRUE(read.succeeded);
    EXPECT_EQ("hi", read.contents);

    EXPECT_TRUE(Files::WriteAllText(path, "").succeeded);
    EXPECT_EQ("", Files::ReadAllText(path).contents);
    EXPECT_EQ(1u, EntryCount(temporary.Path())) << "no temporary file is left behind";
}

TEST(Files, FailuresComeBackAsResultsAndLeaveNothingBehind)
{
    TemporaryDirectory temporary;
    const auto regularFile = temporary.Path() / "file";
    const auto directory = temporary.Path() / "directory";
    ASSERT_TRUE(Files::WriteAllText(regularFile, "kept").succeeded);
    std::filesystem::create_directories(directory / "inside");

    const auto missing = Files::ReadAllBytes(temporary.Path() / "missing");
    EXPECT_FALSE(missing.succeeded);
    // The error has to name the path, so that a log line is useful by itself.
    EXPECT_NE(std::string::npos, missing.error.find("missing")) << missing.error;

    const auto readDirectory = Files::ReadAllText(directory);
    EXPECT_FALSE(readDirectory.succeeded);
    EXPECT_FALSE(readDirectory.error.empty());

    // Three ways to fail: the parent is a regular file, the target is a folder, and the parent
    // folders do not exist. The last shows that a write does not create missing folders.
    for (const auto& target : {regularFile / "below", directory, temporary.Path() / "no" / "such" / "folder"}) {
        SCOPED_TRACE(target.string());
        const auto written = Files::WriteAllText(target, "text");
        EXPECT_FALSE(written.succeeded);
        EXPECT_EQ(0u, written.bytesWritten);
        EXPECT_FALSE(written.error.empty());
    }
    EXPECT_EQ("kept", Files::ReadAllText(regularFile).contents);
    EXPECT_TRUE(std::filesystem::is_directory(directory / "inside"));
    // Just "file" and "directory" remain, so no failed write left a temporary file or a "no"
    // folder.
    EXPECT_EQ(2u, EntryCount(temporary.Path()));
}

TEST(Files, CreationTimeIsAbsentForAMissingPathAndRecentForANewFolderWhenKnown)
{
    TemporaryDirectory temporary;
    EXPECT_FALSE(Files::CreationTime(temporary.Path() / "missing").has_value());

    // Not every file system records birth times, so only a present one is checked.
    const auto created = Files::CreationTime(temporary.Path());
    if (created) {
        const auto age = std::chrono::system_clock::now() - *created;
        // A negative age is tolerated because the file system's stamp and the system clock need
        // not agree exactly.
        EXPECT_GT(age, -std::chrono::minutes(1));
        EXPECT_LT(age, std::chrono::minutes(1));
    }
}
