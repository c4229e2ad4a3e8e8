#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vornik {

// Writes files asynchronously, one at a time in the order asked, and reads whole files
// asynchronously. Callbacks run on the main thread; an error is given as its text.
class FileWriter {
public:
    using Error = std::optional<std::string>;
    using SaveCompletion = std::function<void(const Error& error)>;
    using LoadCompletion = std::function<void(std::optional<std::vector<std::uint8_t>> bytes, const Error& error)>;

    struct Item {
        std::filesystem::path path;
        std::vector<std::uint8_t> bytes;
        SaveCompletion onComplete;
    };

    FileWriter();

    void SaveAsync(const std::filesystem::path& path, std::string_view text, SaveCompletion onComplete = {});
    // A failed write reaches its onComplete and the queue goes on.
    void SaveAsync(const std::filesystem::path& path, std::vector<std::uint8_t> bytes, SaveCompletion onComplete = {});
    // A file longer than the largest 32-bit integer is an error, its bytes still given.
    static void LoadBinaryAsync(const std::filesystem::path& path, LoadCompletion onComplete);

    std::size_t QueuedCount() const { return queue->size(); }

private:
    using Queue = std::deque<Item>;

    // Writes the head item; it leaves the queue once written. A writer gone meanwhile stops
    // the chain.
    static void Process(const std::shared_ptr<Queue>& queue);

    std::shared_ptr<Queue> queue;
};

} // namespace Vornik
