/*
 * Checks a store of typed preferences kept in one JSON file: exact values, defaults, deletion, and
 * what survives damage or a killed process. The constructor loads the file, setters change memory,
 * and Save() writes the file, so most tests save with one store and read with a fresh one. Two
 * tests fork children that save until they are killed, then load what was left behind. Loading
 * also does housekeeping: it moves an unreadable file aside and removes leftover temporary files,
 * and the later tests pin down which ones.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/platform/Files.h"
#include "engine/platform/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using engine::PreferenceStore;

namespace {

// Values that a careless text form would damage: negative zero, the smallest subnormal (1e-45f),
// the extremes and the infinities. 16777217 is 2^24 + 1, which a float cannot hold, so the entry
// is really 16777216.
const float FloatCases[] = {
    0.1f, 1e-30f, 3.4e38f, -0.0f, 1e-45f, 16777217.0f, std::numeric_limits<float>::max(),
    std::numeric_limits<float>::lowest(), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
};
const std::int32_t IntCases[] = {0, -1, 42, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
// The last entry gives its length, 10, because construction from a plain literal would stop at the
// embedded nul.
const std::string StringCases[] = {"", "plain", "quote \" backslash \\ newline \n", "Grüße 日本", std::string("nul\0inside", 10)};

// Names come in no particular order, and directories are listed too.
std::vector<std::string> FilesIn(const std::filesystem::path& directory)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    return names;
}

} // namespace

TEST(PreferenceStore, ValuesSurviveASaveExactlyAndWithTheirTypes)
{
    TemporaryDirectory temporary;
    // None of these directories exists yet; Save() has to create the whole chain.
    const auto directory = temporary.Path() / "not" / "yet" / "there";
    {
        PreferenceStore store(directory);
        for (std::size_t i = 0; i < std::size(FloatCases); ++i)
            store.SetFloat("float" + std::to_string(i), FloatCases[i]);
        for (std::size_t i = 0; i < std::size(IntCases); ++i)
            store.SetInt("int" + std::to_string(i), IntCases[i]);
        for (std::size_t i = 0; i < std::size(StringCases); ++i)
            store.SetString("string" + std::to_string(i), StringCases[i]);
        // NaN is kept apart from the table because it is checked with isnan, not by its bits.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reloaded(directory);
    EXPECT_TRUE(std::isnan(reloaded.GetFloat("nan")));
    for (std::size_t i = 0; i < std::size(FloatCases); ++i) {
        const std::string key = "float" + std::to_string(i);
        // Bits are compared because == would accept 0.0 for -0.0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(FloatCases[i]), std::bit_cast<std::uint32_t>(reloaded.GetFloat(key, 7.0f))) << key;
        // Asking for a float entry as an int yields the default, not a converted number.
        EXPECT_EQ(-5, reloaded.GetInt(key, -5)) << key;
    }
    for (std::size_t i = 0; i < std::size(IntCases); ++i) {
        const std::string key = "int" + std::to_string(i);
        // The default 7 is not among the stored values, so a lost key cannot pass for a kept one.
        EXPECT_EQ(IntCases[i], reloaded.GetInt(key, 7)) << key;
        EXPECT_EQ("default", reloaded.GetString(key, "default")) << key;
    }
    for (std::size_t i = 0; i < std::size(StringCases); ++i) {
        const std::string key = "string" + std::to_string(i);
        // The non-empty default tells a stored empty string from a missing one.
        EXPECT_EQ(StringCases[i], reloaded.GetString(key, "default")) << key;
        EXPECT_EQ(2.5f, reloaded.GetFloat(key, 2.5f)) << key;
    }
}

TEST(PreferenceStore, FloatsAreWrittenAsTheirShortestText)
{
    TemporaryDirectory temporary;
    PreferenceStore store(temporary.Path());
    store.SetFloat("volume", 0.1f);
    ASSERT_TRUE(store.Save());
    const std::string text = engine::Files::ReadAllText(store.FilePath()).contents;
    // The quotes are part of the search: floats are stored as JSON strings. Widened to double,
    // 0.1f would print as 0.10000000149011612 instead.
    EXPECT_NE(std::string::npos, text.find("\"0.1\"")) << text;
}

TEST(PreferenceStore, MissingKeysAndOtherTypesReadAsTheDefault)
{
    TemporaryDirectory temporary;
    PreferenceStore store(temporary.Path());
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_EQ(9, store.GetInt("k", 9));
    EXPECT_EQ("d", store.GetString("k", "d"));
    EXPECT_EQ(0.0f, store.GetFloat("k"));

    store.SetInt("k", 3);
    // HasKey() ignores the type, whereas a getter of another type treats the entry as missing.
    EXPECT_TRUE(store.HasKey("k"));
    EXPECT_EQ(1.5f, store.GetFloat("k", 1.5f));
    EXPECT_EQ("d", store.GetString("k", "d"));

    // A key holds one value of one type: setting the string replaces the int.
    store.SetString("k", "text");
    EXPECT_EQ("text", store.GetString("k"));
    EXPECT_EQ(9, store.GetInt("k", 9));
}

TEST(PreferenceStore, DeletedKeysAreGoneFromTheSavedFile)
{
    TemporaryDirectory temporary;
    PreferenceStore store(temporary.Path());
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    store.DeleteKey("b");
    // Deleting a key that was never set has no effect on the others.
    store.DeleteKey("never set");
    ASSERT_TRUE(store.Save());
    {
        PreferenceStore reloaded(temporary.Path());
        EXPECT_TRUE(reloaded.HasKey("a"));
        EXPECT_FALSE(reloaded.HasKey("b"));
        EXPECT_EQ(3, reloaded.GetInt("c"));
    }
    // Deleting changes memory at once; the file follows with the next Save().
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_TRUE(store.Save());
    PreferenceStore emptied(temporary.Path());
    EXPECT_FALSE(emptied.HasKey("a"));
    EXPECT_FALSE(emptied.HasKey("c"));
}

namespace {

// Several keys of each type, so a torn file would mix the two sets or fail to parse.
constexpr int KeysPerType = 8;

// Fills the store with values that all derive from one letter. For 'a', which is 97, the numbers
// run from 97000 to 97007, for 'b' from 98000 to 98007, so a mixture shows. The texts alone make
// 64 KiB, which gives a save some length to be interrupted in.
void StoreSet(PreferenceStore& store, char letter)
{
    for (int k = 0; k < KeysPerType; ++k) {
        const std::string suffix = std::to_string(k);
        store.SetString("text" + suffix, std::string(8 * 1024, letter));
        store.SetInt("number" + suffix, letter * 1000 + k);
        store.SetFloat("fraction" + suffix, static_cast<float>(letter) / 7.0f + static_cast<float>(k));
    }
}

// Takes the letter from the first text and requires the other values to match it. Either set is
// accepted, as the kill may fall before or after a save takes effect.
void ExpectOneCompleteSet(const PreferenceStore& store)
{
    const std::string first = store.GetString("text0");
    ASSERT_FALSE(first.empty());
    const char letter = first[0];
    ASSERT_TRUE(letter == 'a' || letter == 'b') << letter;
    for (int k = 0; k < KeysPerType; ++k) {
        const std::string suffix = std::to_string(k);
        EXPECT_EQ(std::string(8 * 1024, letter), store.GetString("text" + suffix));
        EXPECT_EQ(letter * 1000 + k, store.GetInt("number" + suffix));
        EXPECT_EQ(static_cast<float>(letter) / 7.0f + static_cast<float>(k), store.GetFloat("fraction" + suffix));
    }
}

// Runs in the forked child: saves the two sets in turn, signalling after each save, until it
// is killed (or, should the parent be gone, for a bounded time).
[[noreturn]] void SaveAlternatelyUntilKilled(const std::filesystem::path& directory, int savedSignal)
{
    PreferenceStore store(directory);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int i = 0; std::chrono::steady_clock::now() < deadline; ++i) {
        // Starts with 'b' because the parent saved 'a', so the first save already changes the
        // file.
        StoreSet(store, i % 2 == 0 ? 'b' : 'a');
        // The child leaves through _exit, which skips the exit handlers and the buffered output it
        // inherited from the test process.
        if (!store.Save())
            ::_exit(2);
        const char saved = 1;
        // One byte tells the parent that a save has finished.
        if (::write(savedSignal, &saved, 1) != 1)
            ::_exit(3);
    }
    ::_exit(0);
}

} // namespace

TEST(PreferenceStore, KillingASaveAtAnyMomentLeavesTheOldOrTheNewSetComplete)
{
    TemporaryDirectory temporary;
    {
        PreferenceStore initial(temporary.Path());
        StoreSet(initial, 'a');
        ASSERT_TRUE(initial.Save());
    }
    // The fixed seed repeats the same delays in each run, though where in a save a kill lands
    // still varies.
    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> killDelayMicroseconds(0, 40'000);
    for (int attempt = 0; attempt < 30; ++attempt) {
        int pipeEnds[2];
        ASSERT_EQ(0, ::pipe(pipeEnds));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            // Never returns, so the child cannot run on into the parent's half of the loop.
            SaveAlternatelyUntilKilled(temporary.Path(), pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        char saved = 0;
        // Waits for the first save, so the delay starts while saves are under way. The parent has
        // closed its own write end, so if the child dies early the read returns 0 instead of
        // blocking.
        const ssize_t firstSave = ::read(pipeEnds[0], &saved, 1);
        ::usleep(static_cast<useconds_t>(killDelayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeEnds[0]);
        // The checks come after the child is reaped and the pipe closed, so a failure leaves
        // neither behind.
        ASSERT_EQ(1, firstSave) << "the child never saved";
        // A child that ended by itself, through a failed save or the deadline, would mean no save
        // was interrupted.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended before the kill";

        testing::internal::CaptureStderr();
        PreferenceStore reloaded(temporary.Path());
        // Loading reports a damaged file on stderr, so silence means the file was read without
        // complaint.
        EXPECT_EQ("", testing::internal::GetCapturedStderr()) << "attempt " << attempt;
        ExpectOneCompleteSet(reloaded);
    }
}

TEST(PreferenceStore, AnUnreadableFileIsKeptAsideAndReportedAndTheStoreStartsEmpty)
{
    // A valid entry in an object left open on purpose: each case below appends a bad entry and the
    // closing brace.
    const std::string goodEntry = R"({"good": {"type": "int", "value": 1})";
    // Covers text that is not JSON, an empty file, a root that is no object, and then a single bad
    // entry at a time. 4294967296 is 2^32 and does not fit a 32-bit int; a float must be a string
    // holding nothing but the number; and the byte 0xff cannot occur in UTF-8.
    const std::string unreadable[] = {
        "{ not json",
        "",
        "[1, 2]",
        goodEntry + R"(, "k": {"type": "int", "value": 1.5}})",
        goodEntry + R"(, "k": {"type": "int", "value": 4294967296}})",
        goodEntry + R"(, "k": {"type": "float", "value": "0.1x"}})",
        goodEntry + R"(, "k": {"type": "float", "value": 0.5}})",
        goodEntry + R"(, "k": {"type": "colour", "value": "red"}})",
        goodEntry + R"(, "k": {"type": "string", "value": "a", "extra": 1}})",
        goodEntry + R"(, "k": 3})",
        goodEntry + ", \"k\": {\"type\": \"string\", \"value\": \"\xff\"}}",
    };
    TemporaryDirectory temporary;
    const auto file = temporary.Path() / PreferenceStore::FileName;
    int n = 0;
    for (const std::string& contents : unreadable) {
        SCOPED_TRACE(contents);
        ASSERT_TRUE(engine::Files::WriteAllText(file, contents).succeeded);
        testing::internal::CaptureStderr();
        PreferenceStore store(temporary.Path());
        const std::string reported = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, reported.find(file.string())) << reported;

        // One bad entry rejects the whole file, so the good one beside it is not loaded either.
        EXPECT_FALSE(store.HasKey("good"));
        EXPECT_FALSE(store.HasKey("k"));
        // The file is moved, not copied, which leaves its place free for the next save.
        EXPECT_FALSE(std::filesystem::exists(file));
        // The copies stay in the directory, so the number rises by one with each case: corrupt-1,
        // corrupt-2 and so on.
        const auto aside = temporary.Path() / (std::string(PreferenceStore::FileName) + ".corrupt-" + std::to_string(++n));
        EXPECT_EQ(contents, engine::Files::ReadAllText(aside).contents);
    }
    // Earlier copies are never overwritten by later ones or by the next save.
    PreferenceStore store(temporary.Path());
    store.SetInt("k", 1);
    ASSERT_TRUE(store.Save());
    // Eleven copies and the new file make twelve, so the save left no temporary behind either.
    EXPECT_EQ(std::size(unreadable) + 1, FilesIn(temporary.Path()).size());
    EXPECT_EQ(unreadable[0], engine::Files::ReadAllText(temporary.Path() / "prefs.json.corrupt-1").contents);
}

TEST(PreferenceStore, AFileThatCannotBeReadIsKeptAsideToo)
{
    TemporaryDirectory temporary;
    // A directory in the file's place: opening works, reading fails (permissions would not
    // stop a test running as root).
    const auto file = temporary.Path() / PreferenceStore::FileName;
    std::filesystem::create_directories(file / "inside");
    testing::internal::CaptureStderr();
    PreferenceStore store(temporary.Path());
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("unreadable"));
    // The directory was moved with its contents, and its old name is free for the save below.
    EXPECT_TRUE(std::filesystem::is_directory(temporary.Path() / "prefs.json.corrupt-1" / "inside"));
    store.SetInt("k", 1);
    EXPECT_TRUE(store.Save());
}

TEST(PreferenceStore, ASaveWhereNoDirectoryCanBeMadeReportsFailure)
{
    TemporaryDirectory temporary;
    // Read-only permissions do not stop root, but no one can make a directory below a
    // regular file.
    const auto regularFile = temporary.Path() / "file";
    ASSERT_TRUE(engine::Files::WriteAllText(regularFile, "x").succeeded);
    // Constructing a store on an impossible directory is allowed; the failure shows when saving.
    PreferenceStore store(regularFile / "sub");
    store.SetInt("k", 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Save());
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("sub"));
    // A failed save leaves the values in memory as they were.
    EXPECT_EQ(1, store.GetInt("k"));
}

TEST(PreferenceStore, ASaveOfTextThatIsNotUtf8ReportsFailureAndKeepsTheOldFile)
{
    TemporaryDirectory temporary;
    PreferenceStore store(temporary.Path());
    store.SetString("name", "Ann");
    ASSERT_TRUE(store.Save());
    // The setter accepts the bytes; it is Save() that refuses them.
    store.SetString("name", "\xff\xfe");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Save());
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("cannot save"));
    // A fresh store reads the file, which must still hold the last good save.
    EXPECT_EQ("Ann", PreferenceStore(temporary.Path()).GetString("name"));
}

namespace {

// Lists the leftovers of unfinished saves, whose names start with "prefs.json.tmp-".
std::vector<std::string> TemporariesIn(const std::filesystem::path& directory)
{
    std::vector<std::string> temporaries;
    for (const std::string& name : FilesIn(directory)) {
        if (name.starts_with(std::string(PreferenceStore::FileName) + ".tmp-"))
            temporaries.push_back(name);
    }
    return temporaries;
}

// A pid no process has any longer: that of a child that has exited and been reaped.
pid_t PidOfAnEndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace

TEST(PreferenceStore, LoadingRemovesTheTemporariesOfSavesKilledPartWay)
{
    TemporaryDirectory temporary;
    std::mt19937 random(20261227);
    // Shorter delays than in the earlier kill test, and no wait for a first save, so a kill can
    // also fall before the child has saved anything.
    std::uniform_int_distribution<int> killDelayMicroseconds(0, 3'000);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves until killed (or, should the parent be gone, for a bounded time).
            PreferenceStore store(temporary.Path());
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            for (int i = 0; std::chrono::steady_clock::now() < deadline; ++i) {
                store.SetInt("saves", i);
                // The letter changes with each save, and 4 KiB keeps a save short, so many of them
                // fit before the kill.
                store.SetString("text", std::string(4 * 1024, static_cast<char>('a' + i % 26)));
                store.Save();
            }
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(killDelayMicroseconds(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        // Constructing the store does the cleaning. The child has been reaped by now, so the pid
        // in its file names no longer belongs to a running process.
        const PreferenceStore reloaded(temporary.Path());
        ASSERT_EQ(std::vector<std::string>{}, TemporariesIn(temporary.Path())) << "attempt " << attempt;
    }
    PreferenceStore store(temporary.Path());
    store.SetInt("after", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(1, PreferenceStore(temporary.Path()).GetInt("after"));
}

TEST(PreferenceStore, LoadingKeepsTemporariesASaveMayStillBeWriting)
{
    TemporaryDirectory temporary;
    {
        PreferenceStore store(temporary.Path());
        store.SetInt("k", 1);
        ASSERT_TRUE(store.Save());
    }
    // The time of the saved file is the reference: a temporary older than it cannot belong to a
    // save still to come.
    const auto fileWritten = std::filesystem::last_write_time(temporary.Path() / PreferenceStore::FileName);
    // This test process stands in for a running saver, as its pid is certain to exist.
    const std::string running = std::to_string(::getpid());
    const std::string ended = std::to_string(PidOfAnEndedProcess());
    // A temporary is kept when its process runs and it is newer than the saved file. The second
    // case fails on age and the third on the process, so each condition is tested alone. Files
    // with another prefix stay, however old they are.
    const struct {
        std::string name;
        std::filesystem::file_time_type written;
        bool kept;
    } cases[] = {
        {"prefs.json.tmp-" + running + "-1-1", fileWritten + std::chrono::seconds(1), true},
        {"prefs.json.tmp-" + running + "-1-2", fileWritten - std::chrono::seconds(1), false},
        {"prefs.json.tmp-" + ended + "-1-3", fileWritten + std::chrono::seconds(1), false},
        // Not temporaries of this store.
        {"other.json.tmp-" + ended + "-1-4", fileWritten - std::chrono::seconds(1), true},
        {"prefs.json.corrupt-1", fileWritten - std::chrono::seconds(1), true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(engine::Files::WriteAllText(temporary.Path() / c.name, "{").succeeded);
        // Set after writing, since the write itself stamps the file with the current time.
        std::filesystem::last_write_time(temporary.Path() / c.name, c.written);
    }

    const PreferenceStore reloaded(temporary.Path());

    // The temporaries hold just "{", so reading 1 shows that the value came from the real file.
    EXPECT_EQ(1, reloaded.GetInt("k"));
    for (const auto& c : cases)
        EXPECT_EQ(c.kept, std::filesystem::exists(temporary.Path() / c.name)) << c.name;
}
