#pragma once

#include "engine/core/AsyncOperation.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// What the file worker reports back for one request.
struct AsyncFileResult {
    bool succeeded = false;
    std::size_t byteCount = 0;       // bytes read, or bytes now in the file for a write
    std::string error;               // empty on success
    std::vector<std::uint8_t> bytes; // a read's contents
};

// One asynchronous read or write (see AsyncFileIO). Its result is set, and its completion
// callback runs, on the main thread inside AsyncFileIO::PumpCompletions; read it there only.
class AsyncFileRequest final : public AsyncOperation {
public:
    using Completion = std::function<void(const AsyncFileRequest&)>;

    AsyncFileRequest(std::filesystem::path path, Completion onComplete);

    bool IsDone() const override;
    float Progress() const override;

    const std::filesystem::path& Path() const;
    bool Succeeded() const;
    std::size_t ByteCount() const;
    const std::string& Error() const;
    const std::vector<std::uint8_t>& Bytes() const;

private:
    friend class AsyncFileIO;
    void Complete(AsyncFileResult result);

    std::filesystem::path path_;
    Completion onComplete_;
    AsyncFileResult result_;
    bool done_ = false;
};

} // namespace engine
