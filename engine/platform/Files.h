#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <typename Contents>
struct FileReadResult {
    bool succeeded = false;
    Contents contents;
    std::string error; // empty on success
};

using TextReadResult = FileReadResult<std::string>;
using BytesReadResult = FileReadResult<std::vector<std::uint8_t>>;

struct FileWriteResult {
    bool succeeded = false;
    // Bytes now in the file: 0 when the old file was left in place. The one failure that
    // leaves the new file in place is a failed directory sync (the rename may not be durable).
    std::size_t bytesWritten = 0;
    std::string error; // empty on success
};

// Whole-file reads and writes. I/O failures come back as results, never as exceptions.
//
// A write replaces the file atomically and durably: it writes a new file beside it, syncs it,
// renames it over the old one and syncs the directory, so a crash leaves the old file or the
// new one, never a torn mix. The directory must exist.
class Files {
public:
    static TextReadResult ReadAllText(const std::filesystem::path& path);
    static BytesReadResult ReadAllBytes(const std::filesystem::path& path);
    static FileWriteResult WriteAllText(const std::filesystem::path& path, std::string_view text);
    static FileWriteResult WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    // Adds the bytes at the end of the file (created when missing) in one write, so writers
    // that each append whole lines never interleave within a line. Not atomic like the above:
    // a crash can leave a partial last line.
    static FileWriteResult AppendAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

    // Removes the temporary files that writes of path left when they were stopped before the
    // rename: those older than the file's last write, and those whose writing process is gone.
    static void RemoveAbandonedTemporaries(const std::filesystem::path& path);

    // The file system's birth time of the file or folder; absent when the path does not exist
    // or the file system does not record it.
    static std::optional<std::chrono::system_clock::time_point> CreationTime(const std::filesystem::path& path);
};

} // namespace engine
