#pragma once

#include <string>
#include <string_view>

namespace engine {

// A path from content or code naming a file inside the assets root ("Levels/Forest").
// It can never leave the root: it must be relative, with names separated by '/', none
// empty, "." or "..", and no '\', ':' or NUL anywhere.
class AssetPath {
public:
    // Why `path` is refused, or empty when it is a valid asset path.
    static std::string Problem(std::string_view path);
};

} // namespace engine
