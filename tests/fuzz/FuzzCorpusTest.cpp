/*
 * Replays stored inputs through the registered fuzz targets, one gtest case per target. CorpusOf
 * lists a target's files; the test body reads each one, resets the allocation record, runs the
 * target and then compares the largest single allocation with the limit. Without AddressSanitizer
 * the record stays 0, so only the target's own checks count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocator hooks; gcc ships no header declaring them.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));
#endif

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "fuzz/FuzzTarget.h"

namespace {

// 64 MiB, or 67,108,864 bytes; an allocation of exactly this size still passes.
constexpr std::size_t largestAllowedAllocation = 64u << 20;

// The largest single allocation since ResetLargestAllocation; tracked under AddressSanitizer.
std::atomic<std::size_t> largestAllocation{0};

void ResetLargestAllocation()
{
#if defined(__SANITIZE_ADDRESS__)
    // The local static installs the hooks once per process, however often the reset runs. The
    // installer returns 0 when it fails.
    static const bool installed = [] {
        return __sanitizer_install_malloc_and_free_hooks(
                   [](const volatile void*, std::size_t size) {
                       // Keeps a running maximum without a lock, as allocations can come from
                       // several threads. A failed exchange reloads `seen`, so the loop ends once
                       // the stored value is at least `size`: with 100 recorded, a request for 60
                       // stores nothing. The hook must not allocate, or it would call itself.
                       std::size_t seen = largestAllocation.load(std::memory_order_relaxed);
                       while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
                       }
                   },
                   [](const volatile void*) {}) != 0;
    }();
    EXPECT_TRUE(installed);
#endif
    largestAllocation = 0;
}

std::vector<std::filesystem::path> CorpusOf(const FuzzTarget& target)
{
    const std::filesystem::path directory =
        std::filesystem::path(PENMARROW_TESTS_DIR) / "fuzz/corpus" / std::string(target.name);
    std::vector<std::filesystem::path> inputs;
    // A missing directory gives an empty list where directory_iterator would throw; the test
    // reports it by target name.
    if (std::filesystem::is_directory(directory)) {
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            inputs.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; sorting keeps the replay order the same between
    // runs.
    std::ranges::sort(inputs);
    return inputs;
}

} // namespace

// gtest names a failing target by its name rather than its bytes.
void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.name; }

namespace {

class FuzzCorpusTest : public testing::TestWithParam<FuzzTarget> {};

// Every seed and every input that ever broke a loader, fed to its target again.
TEST_P(FuzzCorpusTest, EveryInputKeepsTheLoadersContract)
{
    const std::vector<std::filesystem::path> inputs = CorpusOf(GetParam());
    ASSERT_FALSE(inputs.empty()) << "no corpus for " << GetParam().name;
    engine::Log::SetEcho(false);
    for (const std::filesystem::path& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        const engine::BytesReadResult read = engine::Files::ReadAllBytes(input);
        ASSERT_TRUE(read.succeeded) << read.error;
        // Reset after the read, so the buffer holding the file doesn't count against the target.
        ResetLargestAllocation();
        GetParam().run(read.contents);
        EXPECT_LE(largestAllocation.load(), largestAllowedAllocation) << "bytes in one allocation";
    }
    engine::Log::SetEcho(true);
}

// gtest evaluates the generator when it is initialised in main, by which time targets in other
// source files have registered. The lambda's result becomes part of the test name, so target names
// must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Loaders, FuzzCorpusTest, testing::ValuesIn(FuzzTarget::All()),
                         [](const testing::TestParamInfo<FuzzTarget>& info) { return std::string(info.param.name); });

} // namespace
