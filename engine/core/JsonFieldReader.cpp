/*
 * Fills a record in memory from JSON, driven by the record's own field list rather than by the
 * keys in the file. ReadRecord runs that list through a RecordReader, which looks up each name and
 * passes what it finds to ReadValue; nested records and lists come back through the same
 * functions. path_ follows the descent through scopes, so errors and warnings can name the exact
 * field. Values are stored as they are read, so a ContentError leaves the fields before it already
 * changed.
 */
#include "engine/core/JsonFieldReader.h"

#include <algorithm>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// Receives the record's fields one by one and remembers their names, which ReadRecord then uses to
// spot unknown keys.
class RecordReader final : public FieldVisitor {
public:
    RecordReader(JsonFieldReader& reader, const Json& object) : reader_(reader), object_(object) {}

    const std::vector<std::string_view>& Visited() const { return visited_; }

private:
    void Visit(std::string_view name, const FieldSlot& slot) override
    {
        // Recorded before the lookup, so the list holds the record's fields whether or not the
        // object has them.
        visited_.push_back(name);
        const auto found = object_.find(name);
        if (found != object_.end()) {
            FieldPath::Scope scope(reader_.path_, name);
            reader_.ReadValue(*found, slot);
        }
    }

    JsonFieldReader& reader_;
    const Json& object_;
    // Views, not copies: the visited names must stay valid until WarnUnknown has run.
    std::vector<std::string_view> visited_;
};

// The codec and the warned set are kept by reference and must outlive the reader. Readers given
// the same set share its once-only warnings.
JsonFieldReader::JsonFieldReader(std::string where, std::string typeName, ReferenceCodec& references,
                                 std::set<std::string>& warned)
    : where_(std::move(where)), typeName_(std::move(typeName)), references_(references), warned_(warned)
{
}

template <class Action>
void JsonFieldReader::Guarded(Action action) const
{
    // Wrap only calls that do not know the path. Wrapping a nested ReadValue would add the
    // location twice, since Fail has already put it in the message.
    try {
        action();
    } catch (const ContentError& error) {
        Fail(error.what());
    }
}

void JsonFieldReader::ReadValue(const Json& json, const FieldSlot& slot)
{
    std::visit(
        [&](const auto& field) {
            using Field = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, EnumField>) {
                ReadEnum(json, field);
            } else if constexpr (std::is_same_v<Field, RecordField>) {
                // Reserved keys apply to the outermost record only; in a nested record such a key
                // is reported as unknown unless it is a field.
                ReadRecord(json, field, {});
            } else if constexpr (std::is_same_v<Field, ListField>) {
                ReadList(json, field);
            } else if constexpr (std::is_same_v<Field, RefField>) {
                ReadRef(json, field);
            } else if constexpr (std::is_same_v<Field, AssetField>) {
                ReadAsset(json, field);
            } else {
                Guarded([&] { JsonValue::Read(json, *field); });
            }
        },
        slot.Get());
}

void JsonFieldReader::ReadRecord(const Json& object, const RecordField& record,
                                 std::span<const std::string_view> reserved)
{
    if (!object.is_object()) {
        Fail("expected an object, found " + JsonValue::Describe(object));
    }
    RecordReader reader(*this, object);
    record.kind->fields(record.address, reader);
    WarnUnknown(object, reader.Visited(), reserved);
    // Runs last, when the fields hold their final values. The field scopes have closed by now, so
    // an error thrown here is reported against the record itself.
    if (record.kind->afterRead) {
        Guarded([&] { record.kind->afterRead(record.address); });
    }
}

void JsonFieldReader::ReadList(const Json& array, const ListField& list)
{
    if (!array.is_array()) {
        Fail("expected an array, found " + JsonValue::Describe(array));
    }
    // Sized before any element is read, because element needs an existing slot. The array's length
    // replaces the old one: three entries read into a list of five leave three.
    list.kind->resize(list.address, array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        FieldPath::Scope scope(path_, i);
        ReadValue(array[i], list.kind->element(list.address, i));
    }
}

void JsonFieldReader::ReadEnum(const Json& json, const EnumField& field)
{
    const EnumKind& kind = *field.kind;
    std::int64_t number = 0;
    // A string is accepted only for an enum with names; for others it falls through to the type
    // error below.
    if (json.is_string() && kind.hasNames) {
        const auto value = kind.valueOf(json.get_ref<const std::string&>());
        if (!value) {
            Fail("\"" + json.get<std::string>() + "\" is no " + TypeRegistry::NameOf(kind.type));
        }
        number = *value;
    } else if (json.is_number_integer()) {
        Guarded([&] { JsonValue::Read(json, number); });
        // For an enum with names, an integer must match one of them. Without names, only the range
        // check in set applies.
        if (kind.hasNames && !kind.nameOf(number)) {
            Fail(std::to_string(number) + " names no " + TypeRegistry::NameOf(kind.type));
        }
    } else {
        Fail(std::string("expected ") + (kind.hasNames ? "a name or an integer" : "an integer") + ", found " +
             JsonValue::Describe(json));
    }
    if (!kind.set(field.address, number)) {
        Fail(std::to_string(number) + " is out of range for " + TypeRegistry::NameOf(kind.type));
    }
}

void JsonFieldReader::ReadRef(const Json& json, const RefField& field)
{
    Object* target = nullptr;
    if (!json.is_null()) {
        Guarded([&] { target = references_.Read(json, *field.kind); });
    }
    // Runs for null too, so an explicit null clears the reference, whereas a missing key never
    // gets here and keeps the old one.
    field.kind->set(field.address, target);
}

void JsonFieldReader::ReadAsset(const Json& json, const AssetField& field)
{
    ReferenceCodec::HeldAsset held;
    if (!json.is_null()) {
        Guarded([&] { held = references_.ReadAsset(json, *field.kind); });
    }
    // The owner is handed over together with the asset pointer; for JSON null both come from the
    // untouched held.
    field.kind->set(field.address, std::move(held.owner), held.asset);
}

void JsonFieldReader::WarnUnknown(const Json& object, std::span<const std::string_view> known,
                                  std::span<const std::string_view> reserved)
{
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        if (std::ranges::find(known, key) != known.end() || std::ranges::find(reserved, key) != reserved.end()) {
            continue;
        }
        // insert reports true only for a key not yet in the set, so a repeat of the same type and
        // pattern stays silent. The message itself gives the full path.
        if (warned_.insert(typeName_ + " " + path_.ChildPattern(key)).second) {
            Log::Warning(where_ + ": unknown field \"" + path_.Child(key) + "\" ignored");
        }
    }
}

void JsonFieldReader::Fail(std::string_view message) const
{
    // At the top of the record the path is empty and the field part is left out. With where_
    // "A.json" and path "speed", the text starts: A.json field "speed":
    const std::string field = path_.Empty() ? "" : " field \"" + path_.ToString() + "\"";
    throw ContentError(where_ + field + ": " + std::string(message));
}

} // namespace engine
