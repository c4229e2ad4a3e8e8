/*
 * Holds the path, callback and result of one file request. Before Complete runs, the accessors
 * return the defaults, so Succeeded is false and Error is empty; check IsDone before reading
 * either.
 */
#include "engine/platform/AsyncFileRequest.h"

#include <utility>

namespace engine {

AsyncFileRequest::AsyncFileRequest(std::filesystem::path path, Completion onComplete)
    : path_(std::move(path)), onComplete_(std::move(onComplete))
{
}

bool AsyncFileRequest::IsDone() const
{
    return done_;
}

float AsyncFileRequest::Progress() const
{
    return done_ ? 1.0f : 0.0f;
}

const std::filesystem::path& AsyncFileRequest::Path() const
{
    return path_;
}

bool AsyncFileRequest::Succeeded() const
{
    return result_.succeeded;
}

std::size_t AsyncFileRequest::ByteCount() const
{
    return result_.byteCount;
}

const std::string& AsyncFileRequest::Error() const
{
    return result_.error;
}

const std::vector<std::uint8_t>& AsyncFileRequest::Bytes() const
{
    return result_.bytes;
}

void AsyncFileRequest::Complete(AsyncFileResult result)
{
    // Result and flag are both set before the callback runs, because it reads them through the
    // request it is handed.
    result_ = std::move(result);
    done_ = true;
    // Taken out so the callback's captures are released once it has run.
    if (Completion onComplete = std::exchange(onComplete_, nullptr))
        onComplete(*this);
}

} // namespace engine
