#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/hypercasual/AbTestEntry.h"

namespace Vornik::HyperCasual {

// Reads the drawn A/B groups, stored as prefix + "_" + value by test index. The list is the
// settings record's own, shared: every getter reads it as it is at the call.
class AbTestValueList {
public:
    using Values = std::shared_ptr<const std::vector<std::string>>;

    explicit AbTestValueList(Values values) : values(std::move(values)) {}

    std::optional<std::string> GetTestGroupRawValue(std::int32_t index) const;
    bool TryGetTestGroupStringValue(std::optional<std::string>& value, std::int32_t index,
                                    const std::string& prefix) const;
    bool HasTestGroupValue(const std::optional<AbTestEntry>& entry) const;

    std::optional<std::string> GetTestGroupStringValue(std::int32_t index, const std::string& prefix,
                                                       std::optional<std::string> defaultValue) const;
    // Falls back to the entry's first value.
    std::optional<std::string> GetTestGroupStringValue(const std::optional<AbTestEntry>& entry) const;
    std::optional<std::string> GetTestGroupStringValue(const std::optional<AbTestEntry>& entry,
                                                       std::optional<std::string> defaultValue) const;

    bool GetTestGroupBoolValue(std::int32_t index, const std::string& prefix, bool defaultValue) const;
    bool GetTestGroupBoolValue(const std::optional<AbTestEntry>& entry) const;
    bool GetTestGroupBoolValue(const std::optional<AbTestEntry>& entry, bool defaultValue) const;

    std::int32_t GetTestGroupIntValue(std::int32_t index, const std::string& prefix, std::int32_t defaultValue) const;
    std::int32_t GetTestGroupIntValue(const std::optional<AbTestEntry>& entry) const;
    std::int32_t GetTestGroupIntValue(const std::optional<AbTestEntry>& entry, std::int32_t defaultValue) const;

    float GetTestGroupFloatValue(std::int32_t index, const std::string& prefix, float defaultValue) const;
    float GetTestGroupFloatValue(const std::optional<AbTestEntry>& entry) const;
    float GetTestGroupFloatValue(const std::optional<AbTestEntry>& entry, float defaultValue) const;

    // "on" and "off" in any case; anything else, none or empty is the default.
    static bool ToBool(const std::optional<std::string>& value, bool defaultValue);
    static std::int32_t ToInt(const std::optional<std::string>& value, std::int32_t defaultValue);
    static float ToFloat(const std::optional<std::string>& value, float defaultValue);

private:
    std::optional<std::string> StoredValue(const std::optional<AbTestEntry>& entry) const;

    Values values;
};

} // namespace Vornik::HyperCasual
