#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

// How often each operation of a local platform service was called, for tests.
class CallCounter {
public:
    void Count(std::string_view operation) { ++counts_[std::string(operation)]; }
    int Calls(std::string_view operation) const
    {
        const auto found = counts_.find(std::string(operation));
        return found == counts_.end() ? 0 : found->second;
    }

private:
    std::map<std::string, int> counts_;
};

} // namespace engine
