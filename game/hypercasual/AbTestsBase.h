#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "game/hypercasual/AbTestEntry.h"
#include "game/hypercasual/AbTestValueList.h"

namespace Vornik::HyperCasual {

// The base of a game's A/B test catalogue: the game registers its tests in OnCreateEntries
// with Set, each under the name of a member of its index enumeration, and reads its drawn
// groups in FetchAssigned.
class AbTestsBase {
public:
    // Slots by test index; a slot no test takes is empty.
    using Entries = std::vector<std::optional<AbTestEntry>>;

    static constexpr std::int32_t kMaxIndex = 99;

    virtual ~AbTestsBase() = default;

    Entries CreateEntries();
    Entries ExtractActiveEntries() const;

    virtual void FetchAssigned(const AbTestValueList& values) = 0;

protected:
    virtual void OnCreateEntries() = 0;

    // The test's index is the value of TEnum's member named `prefix`. An unknown or repeated
    // prefix is logged as an exception and not registered.
    template <class TEnum>
    void Set(const std::string& prefix, std::vector<std::string> values)
    {
        try {
            Add(AbTestEntry(IndexOf<TEnum>(prefix), prefix, std::move(values)));
        } catch (const std::exception& exception) {
            engine::Log::Exception(exception);
        }
    }

private:
    template <class TEnum>
    static std::int32_t IndexOf(std::string_view prefix)
    {
        for (const auto& entry : engine::EnumNames<TEnum>::table) {
            if (entry.name == prefix) {
                return static_cast<std::int32_t>(entry.value);
            }
        }
        throw std::invalid_argument("AB Test prefix names no index: " + std::string(prefix));
    }

    void Add(AbTestEntry entry);

    // Registration order kept.
    std::vector<AbTestEntry> entries;
};

} // namespace Vornik::HyperCasual
