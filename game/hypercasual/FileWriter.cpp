/*
 * Runs file writes one after another through a shared queue and passes single reads straight to
 * the engine. SaveAsync appends an item and starts Process only when nothing is in flight; each
 * finished write then reports, removes its item and starts the next. The head of the queue is
 * therefore the item being written.
 */
#include "game/hypercasual/FileWriter.h"

#include <limits>
#include <utility>

#include "engine/platform/AsyncFileIO.h"

namespace Vornik {

FileWriter::FileWriter() : queue(std::make_shared<Queue>()) {}

void FileWriter::SaveAsync(const std::filesystem::path& path, std::string_view text, SaveCompletion onComplete)
{
    SaveAsync(path, std::vector<std::uint8_t>(text.begin(), text.end()), std::move(onComplete));
}

void FileWriter::SaveAsync(const std::filesystem::path& path, std::vector<std::uint8_t> bytes,
                           SaveCompletion onComplete)
{
    queue->push_back(Item{path, std::move(bytes), std::move(onComplete)});
    // A longer queue means a write is already running, and its callback will get to this item.
    if (queue->size() == 1) {
        Process(queue);
    }
}

void FileWriter::Process(const std::shared_ptr<Queue>& queue)
{
    const Item& head = queue->front();
    // The request holds only a weak pointer, so a pending write doesn't keep a destroyed writer's
    // queue alive.
    const std::weak_ptr<Queue> writer = queue;
    engine::AsyncFileIO::WriteBytes(head.path, head.bytes, [writer](const engine::AsyncFileRequest& request) {
        // Keeps the queue alive through onComplete, even if that callback destroys the writer.
        const std::shared_ptr<Queue> items = writer.lock();
        if (!items) {
            return;
        }
        // Still the head while its callback runs, so a save from inside it only enqueues.
        const SaveCompletion onComplete = std::move(items->front().onComplete);
        if (onComplete) {
            onComplete(request.Succeeded() ? Error() : Error(request.Error()));
        }
        items->pop_front();
        if (!items->empty()) {
            Process(items);
        }
    });
}

void FileWriter::LoadBinaryAsync(const std::filesystem::path& path, LoadCompletion onComplete)
{
    engine::AsyncFileIO::ReadBytes(path, [onComplete = std::move(onComplete)](const engine::AsyncFileRequest& request) {
        if (!request.Succeeded()) {
            onComplete(std::nullopt, request.Error());
            return;
        }
        constexpr auto kLargest = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
        // Exactly 2147483647 bytes still counts as a success.
        if (request.Bytes().size() > kLargest) {
            onComplete(request.Bytes(), request.Path().string() + ": longer than 2147483647 bytes");
            return;
        }
        onComplete(request.Bytes(), std::nullopt);
    });
}

} // namespace Vornik
