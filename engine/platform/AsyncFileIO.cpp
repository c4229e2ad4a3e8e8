#include "engine/platform/AsyncFileIO.h"

#include "engine/platform/Files.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace engine {

namespace {

struct FileJob {
    enum class Kind { Read, Write, Append };
    Kind kind;
    std::filesystem::path path;
    std::vector<std::uint8_t> bytes;
};

AsyncFileResult Perform(const FileJob& job)
{
    if (job.kind != FileJob::Kind::Read) {
        FileWriteResult written = job.kind == FileJob::Kind::Write ? Files::WriteAllBytes(job.path, job.bytes)
                                                                   : Files::AppendAllBytes(job.path, job.bytes);
        return AsyncFileResult{written.succeeded, written.bytesWritten, std::move(written.error), {}};
    }
    BytesReadResult read = Files::ReadAllBytes(job.path);
    const std::size_t count = read.contents.size();
    return AsyncFileResult{read.succeeded, count, std::move(read.error), std::move(read.contents)};
}

// The worker thread and the two queues it shares with the main thread. It never sees a
// request object, so no game-side callback is ever copied or destroyed off the main thread.
class FileWorker {
public:
    FileWorker() = default;
    FileWorker(const FileWorker&) = delete;
    FileWorker& operator=(const FileWorker&) = delete;
    ~FileWorker() { Stop(); }

    void Submit(FileJob job)
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable())
            thread_ = std::thread(&FileWorker::Run, this);
        jobs_.push_back(std::move(job));
        wake_.notify_one();
    }

    std::optional<AsyncFileResult> TakeResult()
    {
        std::lock_guard lock(mutex_);
        if (results_.empty())
            return std::nullopt;
        AsyncFileResult result = std::move(results_.front());
        results_.pop_front();
        return result;
    }

    void Stop()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable())
            thread_.join();
        std::lock_guard lock(mutex_);
        stopping_ = false;
        results_.clear();
    }

private:
    // Drains the queue before honouring a stop, so no write is lost on shutdown.
    void Run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty())
                return;
            FileJob job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            AsyncFileResult result = Perform(job);
            lock.lock();
            results_.push_back(std::move(result));
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<FileJob> jobs_;
    std::deque<AsyncFileResult> results_;
    bool stopping_ = false;
    std::thread thread_;
};

struct AsyncFileState {
    // Main thread only. The worker finishes jobs in order, so its n-th result is the n-th request here.
    std::deque<std::shared_ptr<AsyncFileRequest>> inFlight;
    // Declared last so it is destroyed first: queued writes finish before the requests go.
    FileWorker worker;
};

AsyncFileState& State()
{
    static AsyncFileState state;
    return state;
}

std::shared_ptr<AsyncFileRequest> Submit(FileJob job, AsyncFileRequest::Completion onComplete)
{
    auto request = std::make_shared<AsyncFileRequest>(job.path, std::move(onComplete));
    AsyncFileState& state = State();
    state.inFlight.push_back(request);
    state.worker.Submit(std::move(job));
    return request;
}

} // namespace

std::shared_ptr<AsyncFileRequest> AsyncFileIO::WriteBytes(const std::filesystem::path& path, std::vector<std::uint8_t> bytes,
                                                          AsyncFileRequest::Completion onComplete)
{
    return Submit(FileJob{FileJob::Kind::Write, path, std::move(bytes)}, std::move(onComplete));
}

std::shared_ptr<AsyncFileRequest> AsyncFileIO::AppendBytes(const std::filesystem::path& path, std::vector<std::uint8_t> bytes,
                                                           AsyncFileRequest::Completion onComplete)
{
    return Submit(FileJob{FileJob::Kind::Append, path, std::move(bytes)}, std::move(onComplete));
}

std::shared_ptr<AsyncFileRequest> AsyncFileIO::ReadBytes(const std::filesystem::path& path,
                                                         AsyncFileRequest::Completion onComplete)
{
    return Submit(FileJob{FileJob::Kind::Read, path, {}}, std::move(onComplete));
}

void AsyncFileIO::PumpCompletions()
{
    AsyncFileState& state = State();
    // One at a time, so a callback that throws or submits new requests leaves the queues consistent.
    while (std::optional<AsyncFileResult> result = state.worker.TakeResult()) {
        std::shared_ptr<AsyncFileRequest> request = std::move(state.inFlight.front());
        state.inFlight.pop_front();
        request->Complete(std::move(*result));
    }
}

void AsyncFileIO::Shutdown()
{
    AsyncFileState& state = State();
    state.worker.Stop();
    state.inFlight.clear();
}

} // namespace engine
