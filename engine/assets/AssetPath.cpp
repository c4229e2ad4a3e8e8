/*
 * Checks a path by its text alone, without touching the disk. Problem tests the whole string
 * first, then walks it name by name and returns the first complaint.
 */
#include "engine/assets/AssetPath.h"

namespace engine {

namespace {

std::string ProblemWithName(std::string_view name)
{
    if (name.empty()) {
        return "it has an empty name (a leading, trailing or doubled '/')";
    }
    if (name == "." || name == "..") {
        return "it names \"" + std::string(name) + "\"";
    }
    return "";
}

} // namespace

std::string AssetPath::Problem(std::string_view path)
{
    if (path.empty()) {
        return "it is empty";
    }
    // The length is given because the NUL would otherwise end the literal early.
    if (path.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) {
        return "it holds '\\', ':' or NUL";
    }
    if (path.front() == '/') {
        return "it is absolute";
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        // At the last name slash is npos, and substr takes whatever is left. "a//b" fails on its
        // empty second name, "a/b/" on its empty third.
        if (std::string problem = ProblemWithName(path.substr(start, slash - start)); !problem.empty()) {
            return problem;
        }
        if (slash == std::string_view::npos) {
            return "";
        }
        start = slash + 1;
    }
}

} // namespace engine
