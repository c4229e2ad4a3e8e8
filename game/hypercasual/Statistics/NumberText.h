#pragma once

#include <string>

namespace Vornik::Statistics {

// Numbers as the library's messages and dumps print them: the shortest text that reads back
// to the same double, independent of the locale.
class NumberText {
public:
    static std::string Of(double value);
};

} // namespace Vornik::Statistics
