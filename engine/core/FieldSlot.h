#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector2Int.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector3Int.h"
#include "engine/core/Vector4.h"

namespace engine {

class Component;
class FieldSlot;
class FieldVisitor;
class GameObject;

// How one field kind is reached without knowing its C++ type. One constant instance
// per type; the slots below point at them.
struct EnumKind {
    const std::type_info& type;
    std::int64_t (*get)(const void* value);
    // False, and the value unchanged, when `number` does not fit the enum's type.
    bool (*set)(void* value, std::int64_t number);
    bool hasNames;
    std::optional<std::string_view> (*nameOf)(std::int64_t number);
    std::optional<std::int64_t> (*valueOf)(std::string_view name);
};

struct RecordKind {
    const std::type_info& type;
    void (*fields)(void* record, FieldVisitor& visitor);
    // Null, or the record's `void AfterFieldsRead()`: a reader calls it once it has filled a
    // nested record, so the record can restore its invariants (sort its keys) or throw
    // ContentError when they cannot hold.
    void (*afterRead)(void* record);
};

struct ListKind {
    const std::type_info& type;
    std::size_t (*size)(const void* list);
    void (*resize)(void* list, std::size_t size);
    FieldSlot (*element)(void* list, std::size_t index);
};

struct RefKind {
    const std::type_info& type;
    const std::type_info& target;
    // A GameObject or a component: as an asset, one on a template's root.
    bool sceneObject;
    bool (*accepts)(const Object& object);
    Ref<Object> (*get)(const void* ref);
    // The caller has checked that `object` is accepted (or null).
    void (*set)(void* ref, Object* object);
    void (*copy)(void* to, const void* from);
};

// An asset the field holds (shared ownership): std::shared_ptr<T> of an Object type.
struct AssetKind {
    const std::type_info& type;
    const std::type_info& target;
    // A GameObject or a component: one on a template's root, which the field then holds.
    bool sceneObject;
    bool (*accepts)(const Object& object);
    const Object* (*get)(const void* field);
    // The caller has checked that `asset` is accepted (or null). The field shares ownership
    // with `owner`, which is the asset itself or the template `asset` lies in.
    void (*set)(void* field, std::shared_ptr<Object> owner, Object* asset);
    void (*copy)(void* to, const void* from);
};

template <class Kind>
struct KindField {
    void* address;
    const Kind* kind;
};
using EnumField = KindField<EnumKind>;
using RecordField = KindField<RecordKind>;
using ListField = KindField<ListKind>;
using RefField = KindField<RefKind>;
using AssetField = KindField<AssetKind>;

// One serialized field of a record, by address and kind. A new primitive kind is one
// more alternative here plus its JSON form in JsonValue; the visitors handle the rest.
class FieldSlot {
public:
    using Value = std::variant<bool*, std::int32_t*, std::int64_t*, float*, double*, std::string*, Vector2*, Vector3*,
                               Vector4*, Vector2Int*, Vector3Int*, Quaternion*, Color*, Rect*, Bounds*, EnumField,
                               RecordField, ListField, RefField, AssetField>;

    template <class T>
    static FieldSlot Of(T& value);

    explicit FieldSlot(Value value) : value_(value) {}

    const Value& Get() const { return value_; }
    void* Address() const;
    const std::type_info& Type() const;

    // The field as T, or null when it is of another type.
    template <class T>
    T* As() const
    {
        return Type() == typeid(T) ? static_cast<T*>(Address()) : nullptr;
    }

private:
    Value value_;
};

namespace detail {

template <class T, class Variant>
struct IsPrimitiveField;
template <class T, class... Alternatives>
struct IsPrimitiveField<T, std::variant<Alternatives...>>
    : std::bool_constant<(std::is_same_v<T*, Alternatives> || ...)> {};

template <class T>
struct IsRefField : std::false_type {};
template <class T>
struct IsRefField<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct IsAssetField : std::false_type {};
template <class T>
    requires std::is_base_of_v<Object, T>
struct IsAssetField<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct IsListField : std::false_type {};
template <class T, class Allocator>
struct IsListField<std::vector<T, Allocator>> : std::true_type {
    using Element = T;
};

template <class T>
concept HasFields = requires(T& record, FieldVisitor& visitor) { record.Fields(visitor); };

template <class T>
concept HasAfterFieldsRead = requires(T& record) { record.AfterFieldsRead(); };

template <class T>
constexpr auto AfterReadOf()
{
    using AfterRead = void (*)(void*);
    if constexpr (HasAfterFieldsRead<T>) {
        return AfterRead([](void* record) { static_cast<T*>(record)->AfterFieldsRead(); });
    } else {
        return AfterRead(nullptr);
    }
}

template <class E>
concept HasEnumNames = requires { EnumNames<E>::table; };

template <class E>
std::optional<std::string_view> EnumNameOf(std::int64_t number)
{
    if constexpr (HasEnumNames<E>) {
        for (const auto& entry : EnumNames<E>::table) {
            if (static_cast<std::int64_t>(entry.value) == number) {
                return entry.name;
            }
        }
    }
    return std::nullopt;
}

template <class E>
std::optional<std::int64_t> EnumValueOf(std::string_view name)
{
    if constexpr (HasEnumNames<E>) {
        for (const auto& entry : EnumNames<E>::table) {
            if (entry.name == name) {
                return static_cast<std::int64_t>(entry.value);
            }
        }
    }
    return std::nullopt;
}

template <class E>
inline const EnumKind enumKind{
    typeid(E),
    [](const void* value) { return static_cast<std::int64_t>(*static_cast<const E*>(value)); },
    [](void* value, std::int64_t number) {
        using Underlying = std::underlying_type_t<E>;
        if (!std::in_range<Underlying>(number)) {
            return false;
        }
        *static_cast<E*>(value) = static_cast<E>(static_cast<Underlying>(number));
        return true;
    },
    HasEnumNames<E>,
    &EnumNameOf<E>,
    &EnumValueOf<E>,
};

template <class T>
inline const RecordKind recordKind{
    typeid(T),
    [](void* record, FieldVisitor& visitor) { static_cast<T*>(record)->Fields(visitor); },
    AfterReadOf<T>(),
};

template <class L>
inline const ListKind listKind{
    typeid(L),
    [](const void* list) { return static_cast<const L*>(list)->size(); },
    [](void* list, std::size_t size) { static_cast<L*>(list)->resize(size); },
    [](void* list, std::size_t index) { return FieldSlot::Of((*static_cast<L*>(list))[index]); },
};

template <class T>
inline const RefKind refKind{
    typeid(Ref<T>),
    typeid(T),
    std::is_base_of_v<Component, T> || std::is_same_v<GameObject, T>,
    [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; },
    [](const void* ref) { return Ref<Object>(*static_cast<const Ref<T>*>(ref)); },
    [](void* ref, Object* object) { *static_cast<Ref<T>*>(ref) = Ref<T>(dynamic_cast<T*>(object)); },
    [](void* to, const void* from) { *static_cast<Ref<T>*>(to) = *static_cast<const Ref<T>*>(from); },
};

template <class T>
inline const AssetKind assetKind{
    typeid(std::shared_ptr<T>),
    typeid(T),
    std::is_base_of_v<Component, T> || std::is_same_v<GameObject, T>,
    [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; },
    [](const void* field) -> const Object* { return static_cast<const std::shared_ptr<T>*>(field)->get(); },
    [](void* field, std::shared_ptr<Object> owner, Object* asset) {
        T* target = dynamic_cast<T*>(asset);
        *static_cast<std::shared_ptr<T>*>(field) = target ? std::shared_ptr<T>(std::move(owner), target) : nullptr;
    },
    [](void* to, const void* from) {
        *static_cast<std::shared_ptr<T>*>(to) = *static_cast<const std::shared_ptr<T>*>(from);
    },
};

} // namespace detail

template <class T>
FieldSlot FieldSlot::Of(T& value)
{
    if constexpr (detail::IsPrimitiveField<T, Value>::value) {
        return FieldSlot(Value(&value));
    } else if constexpr (std::is_enum_v<T>) {
        return FieldSlot(EnumField{&value, &detail::enumKind<T>});
    } else if constexpr (detail::IsRefField<T>::value) {
        return FieldSlot(RefField{&value, &detail::refKind<typename detail::IsRefField<T>::Target>});
    } else if constexpr (detail::IsAssetField<T>::value) {
        return FieldSlot(AssetField{&value, &detail::assetKind<typename detail::IsAssetField<T>::Target>});
    } else if constexpr (detail::IsListField<T>::value) {
        static_assert(!std::is_same_v<typename detail::IsListField<T>::Element, bool>,
                      "std::vector<bool> has no addressable elements; it cannot be a serialized field");
        return FieldSlot(ListField{&value, &detail::listKind<T>});
    } else if constexpr (detail::HasFields<T>) {
        return FieldSlot(RecordField{&value, &detail::recordKind<T>});
    } else {
        static_assert(sizeof(T) == 0, "not a serializable field kind");
    }
}

} // namespace engine
