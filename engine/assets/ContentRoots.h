#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The two folders content lies in, searched as one: the authored root (the repository's
// assets/) and the generated root (what tools/ make at build time: fonts, sounds, meshes,
// pictures). A path such as "Resources/Levels/Forest.json" names one file across both; a
// file in both is an error naming the two. Unless set, the roots are the ones that
// content-roots.json in the executable's folder names, relative to that folder.
class ContentRoots {
public:
    static constexpr const char* kRootsFile = "content-roots.json";

    // Both read the roots file beside the executable when no roots are set, and throw
    // std::runtime_error naming it when it is missing or bad.
    static const std::filesystem::path& Authored();
    static const std::filesystem::path& Generated();

    static void Set(const std::filesystem::path& authored, const std::filesystem::path& generated);
    // The generated root stays.
    static void SetAuthored(const std::filesystem::path& authored);
    // Sets the roots a roots file names: {"authored": DIR, "generated": DIR}, relative to its folder.
    static void UseRootsFile(const std::filesystem::path& rootsFile);

    // The file `path` names; nothing when neither root holds it. Throws ContentError when
    // AssetPath refuses the path or both roots hold it.
    static std::optional<std::filesystem::path> Find(std::string_view path);
    // For every file that both roots hold, a message naming the two; sorted.
    static std::vector<std::string> Conflicts();
};

} // namespace engine
