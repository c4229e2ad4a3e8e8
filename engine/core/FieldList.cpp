/*
 * Runs a record's own field walk with a visitor that stores each name and slot, which turns the
 * walk into a vector to index or search. The slots point into the record, so the list must not
 * outlive it.
 */
#include "engine/core/FieldList.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

namespace {

class Collector final : public FieldVisitor {
public:
    explicit Collector(std::vector<FieldList::Entry>& entries) : entries_(entries) {}

private:
    void Visit(std::string_view name, const FieldSlot& slot) override { entries_.push_back({name, slot}); }

    std::vector<FieldList::Entry>& entries_;
};

} // namespace

FieldList::FieldList(const RecordField& record)
{
    entries_.reserve(16);
    Collector collector(entries_);
    record.kind->fields(record.address, collector);
}

const FieldSlot* FieldList::Find(std::string_view name) const
{
    // If two fields share a name, the one declared first is returned.
    for (const Entry& entry : entries_) {
        if (entry.name == name) {
            return &entry.slot;
        }
    }
    return nullptr;
}

} // namespace engine
