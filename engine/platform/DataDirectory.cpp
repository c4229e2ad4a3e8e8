/*
 * Works out the user data folder without creating it. Default reads the environment, and
 * FromEnvironment applies the rule to the values it is given.
 */
#include "engine/platform/DataDirectory.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

constexpr const char* ApplicationFolder = "penmarrow";

std::string_view Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// $HOME is normally set; services started without it still have a home in the user database.
std::string HomeDirectory()
{
    if (std::string_view home = Environment("HOME"); !home.empty())
        return std::string(home);
    // The strings that entry points to live in this buffer, so pw_dir is copied into the returned
    // string before the buffer goes.
    std::vector<char> buffer(16 * 1024);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return ".";
}

} // namespace

std::filesystem::path DataDirectory::Default()
{
    return FromEnvironment(Environment("XDG_DATA_HOME"), HomeDirectory());
}

std::filesystem::path DataDirectory::FromEnvironment(std::string_view xdgDataHome, std::string_view home)
{
    // An empty path is not absolute, so an unset variable falls through to home: "/home/a" gives
    // /home/a/.local/share/penmarrow.
    const std::filesystem::path xdg(xdgDataHome);
    if (xdg.is_absolute())
        return xdg / ApplicationFolder;
    return std::filesystem::path(home) / ".local" / "share" / ApplicationFolder;
}

} // namespace engine
