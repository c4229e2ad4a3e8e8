#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Utilities {

// Splits comma-separated text into rows of fields: every "," splits, empty fields stay,
// nothing is quoted or escaped.
class CSVReader {
public:
    using Rows = std::vector<std::vector<std::string>>;

    // One row per line of the file (lines end at "\n", "\r\n" or "\r"; a UTF-8 byte-order mark
    // is dropped). A file that cannot be read gives no rows, after an error.
    static Rows ReadCsv(const std::filesystem::path& path);
    // Lines end at "\n" only: a "\r" before it stays at the end of the last field.
    static Rows ParseCsvText(std::string_view content);
};

} // namespace Utilities
