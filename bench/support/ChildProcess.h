#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// The folder of the running benchmark program; the game and the reference programs of one
// build tree are found from it.
std::filesystem::path ProgramFolder();

// Runs a program (a path, or a name found on PATH) to its end, with no shell: the arguments
// reach it as they are. Returns the wall-clock seconds from start to exit. Output is
// discarded; a failure to start or a non-zero exit throws, naming the program.
double RunToEnd(const std::vector<std::string>& arguments);

} // namespace bench
