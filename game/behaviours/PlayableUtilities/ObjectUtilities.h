#pragma once

#include <optional>
#include <string_view>

#include "engine/core/FieldList.h"
#include "engine/core/Ref.h"

namespace PlayableUtilities {

// Reads and writes an object's serialized fields by name.
class ObjectUtilities {
public:
    // Sets the field when the object has one of that name and type; otherwise nothing.
    template <class R, class T>
    static void SetField(R& inObj, std::string_view fieldName, const T& newValue)
    {
        const engine::FieldList fields(inObj);
        const engine::FieldSlot* slot = fields.Find(fieldName);
        if (T* field = slot ? slot->template As<T>() : nullptr) {
            *field = newValue;
        }
    }

    // The field, or none when the object has no field of that name.
    template <class R>
    static std::optional<engine::FieldSlot> GetField(R& inObj, std::string_view fieldName)
    {
        const engine::FieldList fields(inObj);
        const engine::FieldSlot* slot = fields.Find(fieldName);
        return slot ? std::optional<engine::FieldSlot>(*slot) : std::nullopt;
    }

    // The object a reference field holds when it refers to a T; else null.
    template <class T, class R>
    static T* GetReference(R& inObj, std::string_view fieldName)
    {
        const std::optional<engine::FieldSlot> slot = GetField(inObj, fieldName);
        const auto* ref = slot ? std::get_if<engine::RefField>(&slot->Get()) : nullptr;
        if (ref == nullptr) {
            return nullptr;
        }
        return dynamic_cast<T*>(ref->kind->get(ref->address).Get());
    }

    // The field's value; a ProgrammingError when there is no such field or it is no T.
    template <class T, class R>
    static T GetValue(R& inObj, std::string_view fieldName)
    {
        return engine::FieldList(inObj).template Get<T>(fieldName);
    }
};

} // namespace PlayableUtilities
