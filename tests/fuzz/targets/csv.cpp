// Comma-separated text, parsed and read from a file. Contract: neither throws; the fields
// hold no separator and, joined again, give the text back (a file's line breaks read as "\n",
// its byte-order mark and final line break dropped).
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/TemporaryDirectory.h"
#include "fuzz/FuzzTarget.h"
#include "game/utilities/CSVReader.h"

namespace {

using Utilities::CSVReader;

std::string Join(const CSVReader::Rows& rows, std::string_view forbidden)
{
    std::string text;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        text += row > 0 ? "\n" : "";
        for (std::size_t field = 0; field < rows[row].size(); ++field) {
            FuzzTarget::Check(rows[row][field].find_first_of(forbidden) == std::string::npos,
                              "a field holds no separator");
            text += (field > 0 ? "," : "") + rows[row][field];
        }
    }
    return text;
}

// The text as the file reader sees its lines.
std::string FileLines(std::string text)
{
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        lines += text[i] == '\r' ? '\n' : text[i];
        i += crlf ? 1 : 0;
    }
    if (lines.ends_with('\n')) {
        lines.pop_back();
    }
    return lines;
}

void Run(std::span<const std::uint8_t> input)
{
    const std::string text(input.begin(), input.end());
    FuzzTarget::Check(Join(CSVReader::ParseCsvText(text), ",\n") == text, "parsed text joins back");

    static const TemporaryDirectory directory;
    const std::filesystem::path file = directory.Path() / "fuzz.csv";
    FuzzTarget::Check(engine::Files::WriteAllText(file, text).succeeded, "the file is written");
    FuzzTarget::Check(Join(CSVReader::ReadCsv(file), ",\r\n") == FileLines(text), "a file's lines join back");
}

const FuzzTarget::Registration registration("csv", Run);

} // namespace
