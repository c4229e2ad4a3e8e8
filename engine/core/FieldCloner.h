#pragma once

#include <unordered_map>

#include "engine/core/FieldSlot.h"

namespace engine {

// Copies serialized field values from one record to another of the same type.
// References to objects that `remap` maps are redirected to their counterparts (the
// clone of a tree refers into the clone); all other references are kept, and held assets
// are shared.
class FieldCloner {
public:
    using Remap = std::unordered_map<const Object*, Object*>;

    explicit FieldCloner(const Remap& remap) : remap_(remap) {}

    template <class R>
    void CopyRecord(R& from, R& to) const
    {
        Copy(FieldSlot::Of(from), FieldSlot::Of(to));
    }

    // Both slots are of the same type.
    void Copy(const FieldSlot& from, const FieldSlot& to) const;

private:
    void CopyRecord(const RecordField& from, const RecordField& to) const;
    void CopyList(const ListField& from, const ListField& to) const;
    void CopyRef(const RefField& from, const RefField& to) const;

    const Remap& remap_;
};

} // namespace engine
