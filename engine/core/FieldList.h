#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldSlot.h"
#include "engine/core/ProgrammingError.h"

namespace engine {

// The serialized fields of one record, in declaration order; also lookup by name for
// tools and tests: `FieldList(coin).Get<float>("_speed") = 2;`.
class FieldList {
public:
    struct Entry {
        std::string_view name;
        FieldSlot slot;
    };

    template <class R>
    explicit FieldList(R& record) : FieldList(std::get<RecordField>(FieldSlot::Of(record).Get()))
    {
    }
    explicit FieldList(const RecordField& record);

    const std::vector<Entry>& Entries() const { return entries_; }
    const FieldSlot* Find(std::string_view name) const;

    // The field called `name`; a ProgrammingError when there is none or it is no T.
    template <class T>
    T& Get(std::string_view name) const
    {
        const FieldSlot* slot = Find(name);
        T* value = slot ? slot->As<T>() : nullptr;
        if (!value) {
            throw ProgrammingError(std::string(slot ? "wrong type for field \"" : "no field \"") + std::string(name) +
                                   "\"");
        }
        return *value;
    }

private:
    std::vector<Entry> entries_;
};

} // namespace engine
