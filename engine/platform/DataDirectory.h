#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Where the application keeps its user data (preferences, analytics), by the XDG base
// directory rules: $XDG_DATA_HOME/penmarrow, else $HOME/.local/share/penmarrow.
// The command line's --data-dir replaces it.
class DataDirectory {
public:
    static std::filesystem::path Default();
    // The rule itself. A relative XDG_DATA_HOME is invalid by the rules and ignored.
    static std::filesystem::path FromEnvironment(std::string_view xdgDataHome, std::string_view home);
};

} // namespace engine
