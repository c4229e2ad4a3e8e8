/*
 * Keeps a stack of names and indices that Scope objects push when built and pop when destroyed,
 * and renders it as text on request. Scopes must end in reverse order of creation, because each
 * pops whichever segment is last. Names are held as views, so their text must outlive the scope.
 */
#include "engine/core/FieldPath.h"

namespace engine {

FieldPath::Scope::Scope(FieldPath& path, std::string_view name) : path_(path) { path.segments_.emplace_back(name); }

FieldPath::Scope::Scope(FieldPath& path, std::size_t index) : path_(path) { path.segments_.emplace_back(index); }

FieldPath::Scope::~Scope() { path_.segments_.pop_back(); }

std::string FieldPath::ToString() const { return Join("", true); }

std::string FieldPath::Child(std::string_view name) const { return Join(name, true); }

std::string FieldPath::ChildPattern(std::string_view name) const { return Join(name, false); }

std::string FieldPath::Join(std::string_view name, bool withIndices) const
{
    std::string text;
    const auto appendName = [&text](std::string_view segment) {
        // No dot at the very start, while a name after an index gets one: index 2 then "_hp" gives
        // "[2]._hp".
        text += text.empty() ? "" : ".";
        text += segment;
    };
    for (const auto& segment : segments_) {
        if (const auto* segmentName = std::get_if<std::string_view>(&segment)) {
            appendName(*segmentName);
        } else {
            text += withIndices ? "[" + std::to_string(std::get<std::size_t>(segment)) + "]" : "[]";
        }
    }
    // ToString passes an empty name, which must not leave a trailing dot.
    if (!name.empty()) {
        appendName(name);
    }
    return text;
}

} // namespace engine
