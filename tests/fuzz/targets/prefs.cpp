// The preference file. Contract: loading throws nothing; an unreadable file is kept aside
// unchanged; a readable one saves, and what it saves loads and saves the same again.
#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TemporaryDirectory.h"
#include "fuzz/FuzzTarget.h"

namespace {

std::string Contents(const std::filesystem::path& path)
{
    const engine::TextReadResult read = engine::Files::ReadAllText(path);
    FuzzTarget::Check(read.succeeded, "the preference file reads");
    return read.contents;
}

void Run(std::span<const std::uint8_t> input)
{
    const TemporaryDirectory directory;
    const std::filesystem::path file = directory.Path() / engine::PreferenceStore::FileName;
    FuzzTarget::Check(engine::Files::WriteAllBytes(file, input).succeeded, "the preference file is written");
    engine::PreferenceStore store(directory.Path());
    if (!std::filesystem::exists(file)) {
        const std::string kept = Contents(file.string() + ".corrupt-1");
        FuzzTarget::Check(kept == std::string(input.begin(), input.end()), "an unreadable file is kept unchanged");
        return;
    }
    FuzzTarget::Check(store.Save(), "a loaded store saves");
    const std::string saved = Contents(file);
    FuzzTarget::Check(engine::PreferenceStore(directory.Path()).Save(), "a saved store loads and saves");
    FuzzTarget::Check(Contents(file) == saved, "what a store saves loads and saves the same again");
}

const FuzzTarget::Registration registration("prefs", Run);

} // namespace
