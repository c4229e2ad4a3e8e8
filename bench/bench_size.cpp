// Size: the bytes the playable edition ships, the stripped executable and the content of
// both roots, per folder. The playable-ad networks take one file of at most 5 MB.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

#include "bench/support/ChildProcess.h"
#include "engine/assets/ContentRoots.h"

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr double kGoalMegabytes = 5.0;

// Bytes of the regular files under each top-level folder of a root (files at its top count
// under the root itself).
std::map<std::string, std::uintmax_t> BytesByFolder(const std::filesystem::path& root, const std::string& label)
{
    std::map<std::string, std::uintmax_t> bytes;
    if (!std::filesystem::is_directory(root)) {
        return bytes;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::filesystem::path relative = std::filesystem::relative(entry.path(), root);
        const std::string folder = std::next(relative.begin()) == relative.end() ? label : label + "/" + relative.begin()->string();
        bytes[folder] += entry.file_size();
    }
    return bytes;
}

std::uintmax_t StrippedExecutableBytes(const std::filesystem::path& executable)
{
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() / ("penmarrow-size-" + std::to_string(::getpid()));
    bench::RunToEnd({"strip", "-o", copy.string(), executable.string()});
    const std::uintmax_t bytes = std::filesystem::file_size(copy);
    std::filesystem::remove(copy);
    return bytes;
}

} // namespace

int main()
{
    const std::filesystem::path gameFolder = bench::ProgramFolder().parent_path();
    engine::ContentRoots::UseRootsFile(gameFolder / engine::ContentRoots::kRootsFile);

    std::map<std::string, std::uintmax_t> content = BytesByFolder(engine::ContentRoots::Authored(), "authored");
    content.merge(BytesByFolder(engine::ContentRoots::Generated(), "generated"));
    std::uintmax_t contentBytes = 0;
    for (const auto& [folder, bytes] : content) {
        std::printf("%-28s %9.1f KB\n", folder.c_str(), static_cast<double>(bytes) / 1024.0);
        contentBytes += bytes;
    }
    const std::uintmax_t executableBytes = StrippedExecutableBytes(gameFolder / "penmarrow");
    std::printf("%-28s %9.1f KB\n", "executable (stripped)", static_cast<double>(executableBytes) / 1024.0);
    std::printf("content: %.2f MB, executable: %.2f MB\n", static_cast<double>(contentBytes) / kMegabyte,
                static_cast<double>(executableBytes) / kMegabyte);
    std::printf("size: %.2f MB (goal %.1f MB)\n", static_cast<double>(contentBytes + executableBytes) / kMegabyte,
                kGoalMegabytes);
    return 0;
}
