/*
 * Turns a record in memory into JSON by walking its field list. WriteRecord sends the fields
 * through a RecordWriter, which stores the result of WriteValue under each name; nested records
 * and lists recurse through WriteValue. path_ tracks the current field for messages. A value that
 * cannot be written throws ContentError, while a reference or asset that cannot be named becomes
 * null with a warning.
 */
#include "engine/core/JsonFieldWriter.h"

#include "engine/core/ContentError.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"

namespace engine {

class RecordWriter final : public FieldVisitor {
public:
    RecordWriter(JsonFieldWriter& writer, Json& object) : writer_(writer), object_(object) {}

private:
    void Visit(std::string_view name, const FieldSlot& slot) override
    {
        FieldPath::Scope scope(writer_.path_, name);
        // The right side is evaluated first, so a value that throws adds no key. New keys are
        // appended in field-list order; an existing key is overwritten in place.
        object_[std::string(name)] = writer_.WriteValue(slot);
    }

    JsonFieldWriter& writer_;
    Json& object_;
};

JsonFieldWriter::JsonFieldWriter(std::string where, ReferenceCodec& references)
    : where_(std::move(where)), references_(references)
{
}

Json JsonFieldWriter::WriteValue(const FieldSlot& slot)
{
    return std::visit(
        [&](const auto& field) -> Json {
            using Field = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, EnumField>) {
                return WriteEnum(field);
            } else if constexpr (std::is_same_v<Field, RecordField>) {
                // Created as an object up front, so a record without fields is written as {} and
                // not as null.
                Json object = Json::object();
                WriteRecord(field, object);
                return object;
            } else if constexpr (std::is_same_v<Field, ListField>) {
                return WriteList(field);
            } else if constexpr (std::is_same_v<Field, RefField>) {
                return WriteRef(field);
            } else if constexpr (std::is_same_v<Field, AssetField>) {
                return WriteAsset(field);
            } else {
                // Only plain values are wrapped, so an error from a nested field gets its location
                // once.
                try {
                    return JsonValue::Write(*field);
                } catch (const ContentError& error) {
                    throw ContentError(Where() + ": " + error.what());
                }
            }
        },
        slot.Get());
}

void JsonFieldWriter::WriteRecord(const RecordField& record, Json& object)
{
    RecordWriter writer(*this, object);
    record.kind->fields(record.address, writer);
}

Json JsonFieldWriter::WriteList(const ListField& list)
{
    // An empty list must still be an array, since JsonFieldReader rejects null for a list.
    Json array = Json::array();
    const std::size_t size = list.kind->size(list.address);
    for (std::size_t i = 0; i < size; ++i) {
        FieldPath::Scope scope(path_, i);
        array.push_back(WriteValue(list.kind->element(list.address, i)));
    }
    return array;
}

Json JsonFieldWriter::WriteEnum(const EnumField& field) const
{
    const std::int64_t number = field.kind->get(field.address);
    if (const auto name = field.kind->nameOf(number)) {
        return Json(std::string(*name));
    }
    // A number without a name is written as an integer.
    return Json(number);
}

Json JsonFieldWriter::WriteRef(const RefField& field)
{
    const Ref<Object> target = field.kind->get(field.address);
    // An unset reference is an ordinary null and gives no warning, unlike the case below, where a
    // set reference is lost from the output.
    if (!target) {
        return nullptr;
    }
    Json named = references_.Write(*target);
    if (named.is_null()) {
        Log::Warning(Where() + ": refers to an object this file cannot name; written as null");
    }
    return named;
}

Json JsonFieldWriter::WriteAsset(const AssetField& field)
{
    const Object* asset = field.kind->get(field.address);
    if (!asset) {
        return nullptr;
    }
    // Null here means the codec has no name for the asset; the asset in memory is untouched.
    Json named = references_.WriteAsset(*asset);
    if (named.is_null()) {
        Log::Warning(Where() + ": holds an asset that was not loaded as a resource; written as null");
    }
    return named;
}

// Reads path_ at the time of the call, so it must be called while the field's scope is still open.
std::string JsonFieldWriter::Where() const { return where_ + " field \"" + path_.ToString() + "\""; }

} // namespace engine
