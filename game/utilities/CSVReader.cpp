/*
 * Reads CSV from a file or from memory; both paths cut the text into lines and pass each to Split,
 * but they follow different rules for line ends.
 */
#include "game/utilities/CSVReader.h"

#include "engine/platform/Files.h"
#include "game/utilities/LoggerProxy.h"

namespace Utilities {

namespace {

// There is one piece more than there are separators: "a,,b," gives a, an empty piece, b and an
// empty piece, and empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        pieces.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return pieces;
        }
        start = end + 1;
    }
}

// The lines of a text file, after a byte-order mark: a final line break adds no empty line.
std::vector<std::string_view> Lines(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    // These views point into text, which must outlive them.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // "\r\n" is skipped as one break; taken singly, its "\n" would add an empty line.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

} // namespace

CSVReader::Rows CSVReader::ReadCsv(const std::filesystem::path& path)
{
    const engine::TextReadResult read = engine::Files::ReadAllText(path);
    if (!read.succeeded) {
        LoggerProxy::LogError("[CSVReader.ReadCsv] cannot read " + path.string() + ": " + read.error);
        // An empty file also gives no rows; only the logged error tells the two apart.
        return {};
    }
    Rows rows;
    for (const std::string_view line : Lines(read.contents)) {
        rows.push_back(Split(line, ','));
    }
    return rows;
}

CSVReader::Rows CSVReader::ParseCsvText(std::string_view content)
{
    Rows rows;
    // Split keeps what follows the last "\n", so content ending in one gives a final row with a
    // single empty field.
    for (const std::string& line : Split(content, '\n')) {
        rows.push_back(Split(line, ','));
    }
    return rows;
}

} // namespace Utilities
