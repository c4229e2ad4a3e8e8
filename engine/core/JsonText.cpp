/*
 * Turns JSON text into a value tree and a value tree back into text, with layout rules of its own.
 * Parsing is left to nlohmann, whose exceptions become ContentError prefixed with the source.
 * Writing recurses from AppendValue through the container helpers and back, appending to one
 * shared string. The depth passed down carries both the indentation level and, when negative, the
 * choice of compact output.
 */
#include "engine/core/JsonText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/ContentError.h"

namespace engine {

namespace {

// The unsigned test comes first because is_number_integer is also true for unsigned values; read
// as int64, those above its maximum would come out negative.
void AppendNumber(std::string& out, const Json& json)
{
    char buffer[64];
    char* end = buffer;
    if (json.is_number_unsigned()) {
        end = std::to_chars(buffer, buffer + sizeof buffer, json.get<std::uint64_t>()).ptr;
    } else if (json.is_number_integer()) {
        end = std::to_chars(buffer, buffer + sizeof buffer, json.get<std::int64_t>()).ptr;
    } else {
        const double value = json.get<double>();
        if (!std::isfinite(value)) {
            throw ContentError("a JSON number cannot be NaN or infinite");
        }
        // Without a precision, to_chars gives the shortest text that reads back as the same
        // double: 0.1 stays "0.1", 3.0 gives "3" and becomes "3.0" below, and 1e+30 is left alone
        // for its 'e'.
        end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        // A float that prints like an integer keeps a fraction, so it reads back as a
        // float (and -0 keeps its sign).
        if (std::string_view(buffer, end).find_first_of(".e") == std::string_view::npos) {
            *end++ = '.';
            *end++ = '0';
        }
    }
    out.append(buffer, end);
}

// Plain printable ASCII goes straight out; anything else is escaped (and checked to be
// UTF-8) by nlohmann.
void AppendString(std::string& out, const std::string& text)
{
    const bool plain = std::all_of(text.begin(), text.end(),
                                   [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    if (plain) {
        out += '"';
        out += text;
        out += '"';
    } else {
        // dump throws on invalid UTF-8, which JsonText::Write reports as ContentError.
        out += Json(text).dump();
    }
}

bool IsContainer(const Json& json) { return json.is_object() || json.is_array(); }

// A reference such as {"ref": "Model"}: short enough to stay on its line.
bool IsSingleValueObject(const Json& json)
{
    return json.is_object() && json.size() == 1 && !IsContainer(json.begin().value());
}

// Containers of plain values (and of such references) are written on one line.
bool IsInline(const Json& json)
{
    // An object with two or more members is never inline, even if all are plain: {"x": 1, "y": 2}
    // takes a line per member, while [1, 2] stays on one.
    if (json.is_object()) {
        return json.empty() || IsSingleValueObject(json);
    }
    // An empty array passes and prints as "[]". In [[1, 2], [3]] the outer array is split, but
    // each inner one stays on its own line.
    for (const Json& element : json) {
        if (IsContainer(element) && !IsSingleValueObject(element)) {
            return false;
        }
    }
    return true;
}

void AppendIndent(std::string& out, int depth)
{
    out += '\n';
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// Depth below 0 writes compact text.
constexpr int kCompact = -1;

void AppendValue(std::string& out, const Json& json, int depth);

// Members or elements, each on its own line unless the container is inline.
template <class AppendItem>
void AppendContainer(std::string& out, const Json& container, int depth, const char* brackets, AppendItem appendItem)
{
    const bool compact = depth == kCompact;
    const bool multiline = !compact && !IsInline(container);
    out += brackets[0];
    bool first = true;
    for (auto item = container.begin(); item != container.end(); ++item) {
        out += first ? "" : (multiline || compact ? "," : ", ");
        first = false;
        if (multiline) {
            AppendIndent(out, depth + 1);
        }
        // The iterator itself is passed, not the value, because a member's key can only be read
        // from it.
        appendItem(item);
    }
    if (multiline) {
        AppendIndent(out, depth);
    }
    out += brackets[1];
}

void AppendObject(std::string& out, const Json& object, int depth)
{
    AppendContainer(out, object, depth, "{}", [&](Json::const_iterator member) {
        AppendString(out, member.key());
        out += depth == kCompact ? ":" : ": ";
        // kCompact must go down unchanged: adding 1 to -1 would give 0 and start indenting the
        // nested values.
        AppendValue(out, member.value(), depth == kCompact ? kCompact : depth + 1);
    });
}

void AppendArray(std::string& out, const Json& array, int depth)
{
    AppendContainer(out, array, depth, "[]",
                    [&](Json::const_iterator element) {
                        AppendValue(out, *element, depth == kCompact ? kCompact : depth + 1);
                    });
}

void AppendValue(std::string& out, const Json& json, int depth)
{
    if (json.is_object()) {
        AppendObject(out, json, depth);
    } else if (json.is_array()) {
        AppendArray(out, json, depth);
    } else if (json.is_number()) {
        AppendNumber(out, json);
    } else if (json.is_string()) {
        AppendString(out, json.get_ref<const std::string&>());
    } else {
        out += json.dump();
    }
}

} // namespace

Json JsonText::Parse(std::string_view text, std::string_view source)
{
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        throw ContentError(std::string(source) + ": " + error.what());
    }
}

std::string JsonText::Write(const Json& json, Style style)
{
    std::string out;
    try {
        AppendValue(out, json, style == Style::Compact ? kCompact : 0);
    } catch (const Json::exception& error) {
        throw ContentError(error.what());
    }
    // Both styles end with a newline, compact included.
    out += '\n';
    return out;
}

} // namespace engine
