/*
 * Collects a game's tests and lays them out as a table addressed by test index. CreateEntries runs
 * the game's registration, which reaches Add through Set, then resolves the collected list into
 * slots and logs the result. Conflicts over an index are logged and the table is still returned.
 */
#include "game/hypercasual/AbTestsBase.h"

#include <algorithm>
#include <sstream>

#include "engine/core/ProgrammingError.h"

namespace Vornik::HyperCasual {

namespace {

std::string Joined(const std::vector<std::string>& values)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += (i == 0 ? "" : ",") + values[i];
    }
    return text;
}

void LogActive(const AbTestsBase::Entries& slots)
{
    std::ostringstream text;
    text << "[Active AB Tests]";
    for (std::size_t i = 0; i < slots.size(); ++i) {
        text << "\n" << i << "\t";
        if (slots[i]) {
            text << slots[i]->prefix << ": " << Joined(slots[i]->values);
        }
    }
    engine::Log::Message(text.str());
}

} // namespace

AbTestsBase::Entries AbTestsBase::CreateEntries()
{
    // Without this a second call would find its own earlier prefixes and refuse them as
    // duplicates.
    entries.clear();
    OnCreateEntries();
    return ExtractActiveEntries();
}

void AbTestsBase::Add(AbTestEntry entry)
{
    // Prefixes must be unique because the stored groups are matched by them; the throw is caught
    // and logged in Set.
    const bool taken = std::any_of(entries.begin(), entries.end(),
                                   [&](const AbTestEntry& known) { return known.prefix == entry.prefix; });
    if (taken) {
        throw std::invalid_argument("AB Test prefix registered twice: " + entry.prefix);
    }
    entries.push_back(std::move(entry));
}

// The first real test (two values or more) at an index wins; a test of fewer values only
// fills an index no real test takes.
AbTestsBase::Entries AbTestsBase::ExtractActiveEntries() const
{
    std::int32_t last = -1;
    for (const AbTestEntry& entry : entries) {
        last = std::max(last, entry.index);
    }
    if (last > kMaxIndex) {
        engine::Log::Exception(engine::ProgrammingError("AB Test index over 100. BUG!"));
        // One index above the limit drops the whole table: last + 1 is then zero slots.
        last = -1;
    }
    // Sized by the highest index: tests at 0 and 3 give four slots, with 1 and 2 empty.
    Entries slots(static_cast<std::size_t>(last + 1));
    for (const AbTestEntry& entry : entries) {
        if (entry.index < 0 || entry.index >= static_cast<std::int32_t>(slots.size())) {
            continue;
        }
        std::optional<AbTestEntry>& slot = slots[static_cast<std::size_t>(entry.index)];
        // Between two tests of fewer than two values, the later one stays.
        if (!slot || slot->values.size() < 2) {
            slot = entry;
        } else if (entry.values.size() >= 2) {
            std::ostringstream message;
            message << "AB Test Index Duplication: " << entry.index << ": " << slot->prefix << " and "
                    << entry.prefix << " values:" << entry.values.size();
            engine::Log::Exception(engine::ProgrammingError(message.str()));
        }
    }
    LogActive(slots);
    return slots;
}

} // namespace Vornik::HyperCasual
