#pragma once

#include "engine/platform/AsyncFileRequest.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

// Whole-file reads and writes (create or replace, as Files does them) and appends on one engine worker
// thread, in the order requested. The worker touches only files; results reach the requests,
// and completion callbacks run, on the main thread in PumpCompletions, which the frame loop
// calls once a frame. Call everything here from the main thread.
class AsyncFileIO {
public:
    static std::shared_ptr<AsyncFileRequest> WriteBytes(const std::filesystem::path& path, std::vector<std::uint8_t> bytes,
                                                        AsyncFileRequest::Completion onComplete = {});
    // Appends the bytes to the end of the file in one write (see Files::AppendAllBytes);
    // byteCount is the bytes appended.
    static std::shared_ptr<AsyncFileRequest> AppendBytes(const std::filesystem::path& path, std::vector<std::uint8_t> bytes,
                                                         AsyncFileRequest::Completion onComplete = {});
    static std::shared_ptr<AsyncFileRequest> ReadBytes(const std::filesystem::path& path,
                                                       AsyncFileRequest::Completion onComplete = {});

    // Completes every request the worker has finished, in request order.
    static void PumpCompletions();

    // Finishes every queued request, then joins the worker. Completions not yet pumped are
    // dropped: their requests stay not done and their callbacks never run. Also happens at
    // normal process exit; a later request starts the worker again.
    static void Shutdown();
};

} // namespace engine
