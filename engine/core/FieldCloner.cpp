/*
 * Assigns one field's value to another by visiting the source slot's variant and choosing the copy
 * that fits its kind. Records and lists call back into Copy for their nested fields and elements,
 * so the recursion ends at primitives, enums, references and assets.
 */
#include "engine/core/FieldCloner.h"

#include "engine/core/FieldList.h"

namespace engine {

void FieldCloner::Copy(const FieldSlot& from, const FieldSlot& to) const
{
    std::visit(
        [&](const auto& source) {
            using Source = std::decay_t<decltype(source)>;
            // The target is read as the alternative the source holds; std::get throws
            // std::bad_variant_access if it holds another one.
            const auto& target = std::get<Source>(to.Get());
            if constexpr (std::is_same_v<Source, EnumField>) {
                target.kind->set(target.address, source.kind->get(source.address));
            } else if constexpr (std::is_same_v<Source, RecordField>) {
                CopyRecord(source, target);
            } else if constexpr (std::is_same_v<Source, ListField>) {
                CopyList(source, target);
            } else if constexpr (std::is_same_v<Source, RefField>) {
                CopyRef(source, target);
            } else if constexpr (std::is_same_v<Source, AssetField>) {
                // Clones share the assets their original holds.
                target.kind->copy(target.address, source.address);
            } else {
                *target = *source;
            }
        },
        from.Get());
}

void FieldCloner::CopyRecord(const RecordField& from, const RecordField& to) const
{
    FieldList sources(from);
    FieldList targets(to);
    // Both lists come from the same type's field walk, so entry i is the same field on either side
    // and no lookup by name is needed.
    for (std::size_t i = 0; i < sources.Entries().size(); ++i) {
        Copy(sources.Entries()[i].slot, targets.Entries()[i].slot);
    }
}

void FieldCloner::CopyList(const ListField& from, const ListField& to) const
{
    const std::size_t size = from.kind->size(from.address);
    // Resized before any element slot is taken, because growing a vector can move its elements. A
    // target of 5 elements and a source of 2 ends with 2.
    to.kind->resize(to.address, size);
    for (std::size_t i = 0; i < size; ++i) {
        Copy(from.kind->element(from.address, i), to.kind->element(to.address, i));
    }
}

void FieldCloner::CopyRef(const RefField& from, const RefField& to) const
{
    const Ref<Object> source = from.kind->get(from.address);
    // A null reference skips the lookup and, like an object that is not in the map, falls to the
    // plain copy below.
    const auto remapped = source ? remap_.find(source.Get()) : remap_.end();
    if (remapped != remap_.end()) {
        to.kind->set(to.address, remapped->second);
    } else {
        to.kind->copy(to.address, from.address);
    }
}

} // namespace engine

