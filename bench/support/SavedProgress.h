#pragma once

#include <filesystem>
#include <string>

namespace bench {

// A data folder whose saved progress starts the game at the named level of the level table
// its own first run drew: the game runs one headless frame into the folder (so the record,
// the A/B groups and the first-open events are the game's own), then the record's level
// position is moved to that level. Throws when the run fails or the table has no such level.
void PrepareDataDirAtLevel(const std::filesystem::path& game, const std::filesystem::path& dataDir,
                           const std::string& levelName);

} // namespace bench
