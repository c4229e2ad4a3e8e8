/*
 * Recovers the address and type behind a slot, whichever alternative it holds. Overloads split the
 * cases in two: kind fields carry both in their struct, while a plain pointer is itself the
 * address and its pointee gives the type.
 */
#include "engine/core/FieldSlot.h"

namespace engine {

namespace {

template <class Kind>
void* AddressOf(const KindField<Kind>& field)
{
    return field.address;
}
template <class T>
void* AddressOf(T* value)
{
    return value;
}

template <class Kind>
const std::type_info& TypeOf(const KindField<Kind>& field)
{
    return field.kind->type;
}
template <class T>
const std::type_info& TypeOf(T*)
{
    return typeid(T);
}

} // namespace

void* FieldSlot::Address() const
{
    return std::visit([](const auto& value) { return AddressOf(value); }, value_);
}

const std::type_info& FieldSlot::Type() const
{
    // The spelled-out return type keeps this a reference; deduction would try to copy a
    // std::type_info, which cannot be copied.
    return std::visit([](const auto& value) -> const std::type_info& { return TypeOf(value); }, value_);
}

} // namespace engine
