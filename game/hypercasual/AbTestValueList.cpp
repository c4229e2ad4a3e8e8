/*
 * Looks up a test's stored group string by index and turns it into text, a bool, an int or a
 * float. Apart from the raw getter, a lookup accepts the string only if it begins with the test's
 * prefix and an underscore, so a slot holding another test's group reads as no value. Getters
 * given a default return it when the group is missing or does not parse. Typed getters given only
 * an entry fall back to its first value, and then to false or zero.
 */
#include "game/hypercasual/AbTestValueList.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Vornik::HyperCasual {

namespace {

// No entry and an entry without values both give none, so callers need not check before asking.
std::optional<std::string> FirstValue(const std::optional<AbTestEntry>& entry)
{
    if (!entry || entry->values.empty()) {
        return std::nullopt;
    }
    return entry->values.front();
}

// The whole text as a number of type T, in the C locale.
template <class T>
std::optional<T> Parsed(const std::optional<std::string>& value)
{
    if (!value || value->empty()) {
        return std::nullopt;
    }
    T number{};
    const char* end = value->data() + value->size();
    const auto result = std::from_chars(value->data(), end, number);
    // from_chars stops at the first character that does not fit, so the end check rejects partial
    // numbers: as an integer, "12abc" and "1.5" stop early and give none. An integer out of T's
    // range, such as "3000000000" for 32 bits, sets the error code.
    if (result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return number;
}

} // namespace

std::optional<std::string> AbTestValueList::GetTestGroupRawValue(std::int32_t index) const
{
    // The list may be absent or shorter than the index; both read as none.
    if (!values || index < 0 || static_cast<std::size_t>(index) >= values->size()) {
        return std::nullopt;
    }
    return (*values)[static_cast<std::size_t>(index)];
}

bool AbTestValueList::TryGetTestGroupStringValue(std::optional<std::string>& value, std::int32_t index,
                                                 const std::string& prefix) const
{
    // Cleared before the checks, so a failed lookup never leaves the caller's old value behind.
    // StoredValue relies on this when it ignores the result.
    value.reset();
    const std::optional<std::string> raw = GetTestGroupRawValue(index);
    // The underscore belongs to the match: prefix "Skin" takes "Skin_red" and gives "red", but
    // refuses "SkinSet_red". A bare "Skin_" succeeds with an empty value.
    const std::string head = prefix + "_";
    if (!raw || raw->rfind(head, 0) != 0) {
        return false;
    }
    value = raw->substr(head.size());
    return true;
}

// True for a matching prefix even if the value is empty or not among the entry's values.
bool AbTestValueList::HasTestGroupValue(const std::optional<AbTestEntry>& entry) const
{
    return StoredValue(entry).has_value();
}

std::optional<std::string> AbTestValueList::StoredValue(const std::optional<AbTestEntry>& entry) const
{
    std::optional<std::string> value;
    if (entry) {
        TryGetTestGroupStringValue(value, entry->index, entry->prefix);
    }
    return value;
}

std::optional<std::string> AbTestValueList::GetTestGroupStringValue(std::int32_t index, const std::string& prefix,
                                                                    std::optional<std::string> defaultValue) const
{
    std::optional<std::string> value;
    return TryGetTestGroupStringValue(value, index, prefix) ? value : defaultValue;
}

std::optional<std::string> AbTestValueList::GetTestGroupStringValue(const std::optional<AbTestEntry>& entry) const
{
    // The stored text is returned without checking it against the entry's values.
    const std::optional<std::string> value = StoredValue(entry);
    return value ? value : FirstValue(entry);
}

std::optional<std::string> AbTestValueList::GetTestGroupStringValue(const std::optional<AbTestEntry>& entry,
                                                                    std::optional<std::string> defaultValue) const
{
    const std::optional<std::string> value = StoredValue(entry);
    return value ? value : defaultValue;
}

bool AbTestValueList::GetTestGroupBoolValue(std::int32_t index, const std::string& prefix, bool defaultValue) const
{
    // None is passed as the text default, so a missing group and an unreadable one both end in
    // ToBool's default.
    return ToBool(GetTestGroupStringValue(index, prefix, std::nullopt), defaultValue);
}

bool AbTestValueList::GetTestGroupBoolValue(const std::optional<AbTestEntry>& entry) const
{
    // With a CreateBool entry and no stored group, the first value "on" gives true. A stored word
    // other than on or off gives false, not the first value.
    return ToBool(GetTestGroupStringValue(entry), false);
}

bool AbTestValueList::GetTestGroupBoolValue(const std::optional<AbTestEntry>& entry, bool defaultValue) const
{
    return ToBool(StoredValue(entry), defaultValue);
}

std::int32_t AbTestValueList::GetTestGroupIntValue(std::int32_t index, const std::string& prefix,
                                                   std::int32_t defaultValue) const
{
    return ToInt(GetTestGroupStringValue(index, prefix, std::nullopt), defaultValue);
}

std::int32_t AbTestValueList::GetTestGroupIntValue(const std::optional<AbTestEntry>& entry) const
{
    return ToInt(GetTestGroupStringValue(entry), 0);
}

std::int32_t AbTestValueList::GetTestGroupIntValue(const std::optional<AbTestEntry>& entry,
                                                   std::int32_t defaultValue) const
{
    // Goes past the entry's first value: without a stored group the caller's default counts.
    return ToInt(StoredValue(entry), defaultValue);
}

float AbTestValueList::GetTestGroupFloatValue(std::int32_t index, const std::string& prefix, float defaultValue) const
{
    return ToFloat(GetTestGroupStringValue(index, prefix, std::nullopt), defaultValue);
}

float AbTestValueList::GetTestGroupFloatValue(const std::optional<AbTestEntry>& entry) const
{
    return ToFloat(GetTestGroupStringValue(entry), 0.0f);
}

float AbTestValueList::GetTestGroupFloatValue(const std::optional<AbTestEntry>& entry, float defaultValue) const
{
    return ToFloat(StoredValue(entry), defaultValue);
}

bool AbTestValueList::ToBool(const std::optional<std::string>& value, bool defaultValue)
{
    if (!value) {
        return defaultValue;
    }
    std::string lower = *value;
    // The unsigned char parameter matters, since tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "on") {
        return true;
    }
    return lower == "off" ? false : defaultValue;
}

std::int32_t AbTestValueList::ToInt(const std::optional<std::string>& value, std::int32_t defaultValue)
{
    return Parsed<std::int32_t>(value).value_or(defaultValue);
}

float AbTestValueList::ToFloat(const std::optional<std::string>& value, float defaultValue)
{
    return Parsed<float>(value).value_or(defaultValue);
}

} // namespace Vornik::HyperCasual
