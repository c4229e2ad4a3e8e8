#pragma once

#include <string>
#include <vector>

#include "engine/app/AppOptions.h"

namespace engine {

// Reads the program's arguments (without the program name) into options. Pure: files it
// names are not opened here.
class CommandLine {
public:
    // Throws UsageError naming the option and the value at fault.
    static AppOptions Parse(const std::vector<std::string>& arguments);
    static std::string Usage();
};

} // namespace engine
