#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// Where a reader or writer is inside a record, for messages: "_waves[2]._enemies".
class FieldPath {
public:
    class Scope {
    public:
        Scope(FieldPath& path, std::string_view name);
        Scope(FieldPath& path, std::size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldPath& path_;
    };

    bool Empty() const { return segments_.empty(); }
    std::string ToString() const;
    // This path followed by `name`, without entering it.
    std::string Child(std::string_view name) const;
    // The same, with list indices left out ("_waves[]._enemies"): one key for every element.
    std::string ChildPattern(std::string_view name) const;

private:
    std::string Join(std::string_view name, bool withIndices) const;

    std::vector<std::variant<std::string_view, std::size_t>> segments_;
};

} // namespace engine
