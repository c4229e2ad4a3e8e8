/*
 * Declares two tests with their possible groups and keeps the group chosen for each as text.
 * FetchAssigned takes the stored groups, and OverrideValues may then replace them, so it has to
 * run second or its values are overwritten. The version helpers turn such text into a number.
 */
#include "game/flow/AbTests.h"

#include <charconv>

#include "game/utilities/LoggerProxy.h"

namespace Game {

namespace {

using Vornik::HyperCasual::AbTestEntry;
using Utilities::LoggerProxy;

// The default group must come first, because AssignedGroup falls back to the first value.
AbTestEntry LevelTableEntry()
{
    return AbTestEntry(static_cast<std::int32_t>(AbTests::Test::LevelTable), "LevelTable",
                       {AbTests::DefaultLevelTable, "v106fu1", "v110fu1", "v111fu1"});
}

AbTestEntry InterstitialIntervalEntry()
{
    return AbTestEntry(static_cast<std::int32_t>(AbTests::Test::InterstitialInterval), "InterstitialInterval",
                       {AbTests::DefaultInterstitialInterval, "v53", "v55"});
}

std::string AssignedGroup(const Vornik::HyperCasual::AbTestValueList& values, const AbTestEntry& entry)
{
    return values.GetTestGroupStringValue(entry).value_or(entry.values.front());
}

} // namespace

void AbTests::OnCreateEntries()
{
    // The loop variable is a copy, since elements of an initializer list are const and their
    // values could not be moved out.
    for (AbTestEntry entry : {LevelTableEntry(), InterstitialIntervalEntry()}) {
        Set<Test>(entry.prefix, std::move(entry.values));
    }
}

void AbTests::FetchAssigned(const Vornik::HyperCasual::AbTestValueList& values)
{
    _levelTableName = AssignedGroup(values, LevelTableEntry());
    _interstitialInterval = AssignedGroup(values, InterstitialIntervalEntry());
}

void AbTests::Log() const
{
    const auto flag = [](bool value) { return std::string(value ? "True" : "False"); };
    LoggerProxy::Log("[AbTests.Log] LevelTableName: " + _levelTableName);
    LoggerProxy::Log("[AbTests.Log] InterstitialInterval: " + _interstitialInterval);
    LoggerProxy::Log("[AbTests.Log] SeMuted: " + flag(SeMuted()));
    LoggerProxy::Log("[AbTests.Log] VibrationEnabled: " + flag(VibrationEnabled()));
    LoggerProxy::Log("[AbTests.Log] LvEndMessageVersion: " + std::to_string(LvEndMessageVersion()));
}

void AbTests::OverrideValues(const std::vector<DebugAbTestInfo>& infos)
{
    const auto overrideOf = [&](Test test) -> const DebugAbTestInfo* {
        for (const DebugAbTestInfo& info : infos) {
            // Rows not marked for override are passed over, so a later marked row for the same
            // test still counts.
            if (info.NeedsOverride && info.TestName == test) {
                return &info;
            }
        }
        return nullptr;
    };
    if (const DebugAbTestInfo* info = overrideOf(Test::LevelTable)) {
        // The text is taken as it stands, with no check against the test's declared groups.
        _levelTableName = info->StringValue;
    }
    if (const DebugAbTestInfo* info = overrideOf(Test::InterstitialInterval)) {
        _interstitialInterval = info->StringValue;
    }
}

bool AbTests::TryParseVersionInt(const std::string& text, std::int32_t& number)
{
    // One character for the prefix and at least one for the number are needed, so "v" alone fails.
    if (text.size() < 2) {
        return false;
    }
    const char* first = text.data() + 1;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, number);
    // The whole rest must be a number: "v55" gives 55, but "v103mi2" stops at "m" and fails,
    // although number already holds 103. A value too large for 32 bits fails too.
    return error == std::errc() && end == last;
}

std::int32_t AbTests::ResolveVersionInt(const std::string& current, const std::string& defaultText)
{
    std::int32_t number = 0;
    if (TryParseVersionInt(current, number) || TryParseVersionInt(defaultText, number)) {
        return number;
    }
    // A literal 0 is returned because a failed parse can leave its leading digits in number.
    return 0;
}

} // namespace Game
