/*
 * Reads, replaces and appends to whole files through POSIX calls, reporting a failed call as text
 * in the result. A replacement is written to a new file in the same folder, synced, closed and
 * renamed over the target, and then the folder is synced; that order means a reader finds either
 * the old contents or the new. A process that dies before the rename leaves its temporary behind,
 * and RemoveAbandonedTemporaries later judges it by its age and the pid in its name.
 */
#include "engine/platform/Files.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {

std::string Describe(const char* operation, const std::filesystem::path& path, int error)
{
    return std::string(operation) + " " + path.string() + ": " + std::generic_category().message(error);
}

// Closes the descriptor when the scope ends unless Close() already did.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    bool Close()
    {
        const int fd = fd_;
        // Cleared even if close fails, so the destructor cannot close the same number again after
        // it has been given to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

template <typename Contents>
FileReadResult<Contents> ReadAll(const std::filesystem::path& path)
{
    FileReadResult<Contents> result;
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) {
        result.error = Describe("open", path, errno);
        return result;
    }
    struct stat info {};
    // The size is only a hint for reserving: a file may grow meanwhile, and some special files
    // report 0, so the loop reads until end of file.
    if (::fstat(file.Get(), &info) == 0 && info.st_size > 0)
        result.contents.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            result.error = Describe("read", path, errno);
            // Drops what was read so far, so a failed read does not hand out part of a file.
            result.contents.clear();
            return result;
        }
        result.contents.insert(result.contents.end(), buffer, buffer + count);
    }
    result.succeeded = true;
    return result;
}

bool WriteFully(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write may take fewer bytes than asked: if 4 of 10 are taken, the loop goes on with the
        // last 6.
        bytes = bytes.subspan(static_cast<std::size_t>(count));
    }
    return true;
}

std::filesystem::path DirectoryOf(const std::filesystem::path& path)
{
    // A bare name such as "save.json" has an empty parent, which cannot be opened as a directory.
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// The pid, then the clock and a counter: unique within the process and across processes,
// including a later one that is given the pid of one that died mid-write.
std::filesystem::path TemporaryPathBeside(const std::filesystem::path& path)
{
    static std::atomic<unsigned long> counter{0};
    const auto clock = std::chrono::system_clock::now().time_since_epoch().count();
    std::filesystem::path temporary = path;
    // With pid 412, "save.json" becomes "save.json.tmp-412-" plus clock and counter. The pid must
    // stay first, since WriterMayBeRunning parses it from there.
    temporary += std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(clock) + "-" +
                 std::to_string(++counter);
    return temporary;
}

// Creates a new file under a temporary name beside path; a name already taken is passed over
// for another. Returns the descriptor, -1 with errno set when none could be made.
int CreateTemporaryBeside(const std::filesystem::path& path, std::filesystem::path& temporary)
{
    constexpr int kAttempts = 16;
    for (int attempt = 1;; ++attempt) {
        temporary = TemporaryPathBeside(path);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a taken name is worth another try; other errors, or the 16th taken name, return -1
        // with open's errno intact.
        if (fd >= 0 || errno != EEXIST || attempt == kAttempts)
            return fd;
    }
}

// Returns the error text, empty on success.
std::string WriteAndSync(FileDescriptor& file, const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    if (!WriteFully(file.Get(), bytes))
        return Describe("write", path, errno);
    // The data must reach the disk before WriteAllBytes renames the file, or a crash could leave
    // the target's name on incomplete contents.
    if (::fsync(file.Get()) != 0)
        return Describe("sync", path, errno);
    // Closed by hand because some file systems report a write error only here, and the destructor
    // ignores the result.
    if (!file.Close())
        return Describe("close", path, errno);
    return {};
}

// Whether the process whose pid starts the rest of a temporary name may still be writing it.
bool WriterMayBeRunning(std::string_view nameAfterMark)
{
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(nameAfterMark.data(), nameAfterMark.data() + nameAfterMark.size(), pid);
    // Parsing stops at the first character that is not a digit, so "412-17-1" gives 412. A name
    // without a usable pid counts as still in use and is kept; zero and negative values would also
    // make kill address process groups.
    if (error != std::errc() || pid <= 0)
        return true;
    // Signal 0 sends nothing and only checks that the process exists. A refusal for lack of
    // permission still means it does, so only ESRCH counts as gone.
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

std::string SyncDirectory(const std::filesystem::path& directory)
{
    FileDescriptor handle(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!handle.IsOpen())
        return Describe("open directory", directory, errno);
    if (::fsync(handle.Get()) != 0)
        return Describe("sync directory", directory, errno);
    return {};
}

FileWriteResult Failure(std::string error)
{
    return FileWriteResult{false, 0, std::move(error)};
}

} // namespace

TextReadResult Files::ReadAllText(const std::filesystem::path& path)
{
    return ReadAll<std::string>(path);
}

BytesReadResult Files::ReadAllBytes(const std::filesystem::path& path)
{
    return ReadAll<std::vector<std::uint8_t>>(path);
}

FileWriteResult Files::WriteAllText(const std::filesystem::path& path, std::string_view text)
{
    return WriteAllBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// A failure up to the rename leaves the old file in place and reports 0 bytes. If only the folder
// sync fails, the result is a failure with the full byte count, because the new contents are
// already under the target's name.
FileWriteResult Files::WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    std::filesystem::path temporary;
    FileDescriptor file(CreateTemporaryBeside(path, temporary));
    if (!file.IsOpen())
        return Failure(Describe("create", temporary, errno));
    if (std::string error = WriteAndSync(file, temporary, bytes); !error.empty()) {
        ::unlink(temporary.c_str());
        return Failure(std::move(error));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // Saved first because unlink may overwrite errno.
        const int renameError = errno;
        ::unlink(temporary.c_str());
        return Failure(Describe("replace", path, renameError));
    }
    // Without this the rename itself may not survive a power cut.
    if (std::string error = SyncDirectory(DirectoryOf(path)); !error.empty())
        return FileWriteResult{false, bytes.size(), std::move(error)};
    return FileWriteResult{true, bytes.size(), {}};
}

FileWriteResult Files::AppendAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    // O_APPEND places each write at the current end of the file, even if another process has
    // extended it. There is no temporary and no fsync, so success does not mean the bytes are on
    // disk.
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
    if (!file.IsOpen())
        return Failure(Describe("open", path, errno));
    if (!WriteFully(file.Get(), bytes))
        return Failure(Describe("append to", path, errno));
    if (!file.Close())
        return Failure(Describe("close", path, errno));
    return FileWriteResult{true, bytes.size(), {}};
}

void Files::RemoveAbandonedTemporaries(const std::filesystem::path& path)
{
    std::error_code error;
    const auto fileWritten = std::filesystem::last_write_time(path, error);
    // Kept now because the directory iterator reuses error. A missing target only rules out the
    // age test below.
    const bool fileExists = !error;
    const std::string prefix = path.filename().string() + std::string(kTemporaryMark);
    std::filesystem::directory_iterator entries(DirectoryOf(path), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::path& temporary = entries->path();
        const std::string name = temporary.filename().string();
        if (!name.starts_with(prefix))
            continue;
        std::error_code timeError;
        const auto written = std::filesystem::last_write_time(temporary, timeError);
        const bool olderThanFile = fileExists && !timeError && written < fileWritten;
        // Either sign is enough. The age test also catches a leftover whose pid now belongs to an
        // unrelated process, which the pid test alone would keep.
        if (olderThanFile || !WriterMayBeRunning(std::string_view(name).substr(prefix.size()))) {
            // A separate error code, so one file that cannot be removed does not end the loop.
            std::error_code removeError;
            std::filesystem::remove(temporary, removeError);
        }
    }
}

std::optional<std::chrono::system_clock::time_point> Files::CreationTime(const std::filesystem::path& path)
{
    struct statx info {};
    // statx can succeed on a file system that records no birth time, so the returned mask has to
    // be checked as well.
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &info) != 0 || (info.stx_mask & STATX_BTIME) == 0)
        return std::nullopt;
    const auto sinceEpoch = std::chrono::seconds(info.stx_btime.tv_sec) + std::chrono::nanoseconds(info.stx_btime.tv_nsec);
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

} // namespace engine
