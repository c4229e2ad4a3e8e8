#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vornik::HyperCasual {

// One A/B test: its position in the stored group list, its name and its variants, the first
// being the default group.
struct AbTestEntry {
    AbTestEntry(std::int32_t index, std::string prefix, std::vector<std::string> values)
        : index(index), prefix(std::move(prefix)), values(std::move(values))
    {
    }

    // A test of "on" and "off", on by default.
    static AbTestEntry CreateBool(std::int32_t index, std::string prefix)
    {
        return AbTestEntry(index, std::move(prefix), {"on", "off"});
    }

    std::int32_t index;
    std::string prefix;
    std::vector<std::string> values;
};

} // namespace Vornik::HyperCasual
