/*
 * Resolves content paths against two folders held in one shared state. The state is filled by Set,
 * or by the first call that needs it, which reads the roots file beside the executable. Find
 * checks a path and looks in both folders, refusing a file present in both; Conflicts searches for
 * such files across the whole generated tree.
 */
#include "engine/assets/ContentRoots.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "engine/assets/AssetPath.h"
#include "engine/core/ContentError.h"
#include "engine/core/Json.h"
#include "engine/platform/ExecutableDirectory.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

struct Roots {
    std::filesystem::path authored;
    std::filesystem::path generated;
};

std::optional<Roots>& RootsState()
{
    static std::optional<Roots> roots;
    return roots;
}

// Made absolute so that a later change of the working directory does not move the root.
std::filesystem::path Normal(const std::filesystem::path& folder)
{
    return std::filesystem::absolute(folder).lexically_normal();
}

const Roots& Current()
{
    if (!RootsState()) {
        ContentRoots::UseRootsFile(ExecutableDirectory::Path() / ContentRoots::kRootsFile);
    }
    return *RootsState();
}

bool IsFile(const std::filesystem::path& file)
{
    // With an error code the query returns false instead of throwing, so a missing or unreachable
    // path simply counts as no file.
    std::error_code ignored;
    return std::filesystem::is_regular_file(file, ignored);
}

std::string BothRoots(const std::filesystem::path& relative, const Roots& roots)
{
    return relative.generic_string() + ": in both content roots, " + (roots.authored / relative).string() + " and " +
           (roots.generated / relative).string();
}

std::filesystem::path RootNamed(const Json& json, const char* key, const std::filesystem::path& rootsFile)
{
    const auto found = json.find(key);
    if (found == json.end() || !found->is_string() || found->get<std::string>().empty()) {
        throw std::runtime_error(rootsFile.string() + " needs \"" + key + "\": the folder, relative to it");
    }
    // With the roots file in /game/bin, "../assets" becomes /game/assets. An absolute folder
    // replaces the parent path altogether.
    return Normal(rootsFile.parent_path() / found->get<std::string>());
}

} // namespace

const std::filesystem::path& ContentRoots::Authored() { return Current().authored; }

const std::filesystem::path& ContentRoots::Generated() { return Current().generated; }

void ContentRoots::Set(const std::filesystem::path& authored, const std::filesystem::path& generated)
{
    RootsState() = Roots{Normal(authored), Normal(generated)};
}

// Reads the roots file first if no roots are set yet. Generated() refers into the state being
// replaced, which works because Set builds the new pair before assigning it.
void ContentRoots::SetAuthored(const std::filesystem::path& authored) { Set(authored, Generated()); }

void ContentRoots::UseRootsFile(const std::filesystem::path& rootsFile)
{
    const TextReadResult read = Files::ReadAllText(rootsFile);
    if (!read.succeeded) {
        throw std::runtime_error("cannot find the game's content: cannot read " + rootsFile.string() + ": " +
                                 read.error);
    }
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // check below covers it too.
    const Json json = Json::parse(read.contents, nullptr, false);
    if (!json.is_object()) {
        throw std::runtime_error(rootsFile.string() + " is not a JSON object");
    }
    // Both keys are read before Set runs, so a bad one leaves the current roots unchanged.
    Set(RootNamed(json, "authored", rootsFile), RootNamed(json, "generated", rootsFile));
}

std::optional<std::filesystem::path> ContentRoots::Find(std::string_view path)
{
    // Must come before the joins below: an absolute path would replace the root there, and ".."
    // would climb out of it.
    if (const std::string problem = AssetPath::Problem(path); !problem.empty()) {
        throw ContentError("refused the content path \"" + std::string(path) + "\": " + problem);
    }
    const Roots& roots = Current();
    const std::filesystem::path authored = roots.authored / path;
    const std::filesystem::path generated = roots.generated / path;
    const bool inAuthored = IsFile(authored);
    const bool inGenerated = IsFile(generated);
    if (inAuthored && inGenerated) {
        throw ContentError(BothRoots(path, roots));
    }
    if (inAuthored || inGenerated) {
        return inAuthored ? authored : generated;
    }
    return std::nullopt;
}

std::vector<std::string> ContentRoots::Conflicts()
{
    const Roots& roots = Current();
    std::vector<std::string> conflicts;
    std::error_code error;
    // Walking one root is enough, since a conflict has to be in both. The error code ends the loop
    // instead of throwing; a missing folder gives an empty list.
    for (auto entry = std::filesystem::recursive_directory_iterator(roots.generated, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        const std::filesystem::path relative = entry->path().lexically_relative(roots.generated);
        if (IsFile(entry->path()) && IsFile(roots.authored / relative)) {
            conflicts.push_back(BothRoots(relative, roots));
        }
    }
    // Directory iteration has no specified order.
    std::sort(conflicts.begin(), conflicts.end());
    return conflicts;
}

} // namespace engine
