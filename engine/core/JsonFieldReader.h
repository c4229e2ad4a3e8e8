#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/FieldPath.h"
#include "engine/core/FieldSlot.h"
#include "engine/core/Json.h"
#include "engine/core/ReferenceCodec.h"

namespace engine {

// Reads a record's fields from a JSON object through its Fields list. A missing field
// keeps its value; a field of the wrong type throws ContentError naming `where` and the
// field; an unknown key is logged as a warning once per `warned` set. A nested record
// with an AfterFieldsRead member gets that call once its fields are read.
class JsonFieldReader {
public:
    // `where` starts every message ("Levels/Stage1.json: object \"Root/Enemy\" component
    // \"Game::Foo\""); `typeName` tells the records apart in `warned`.
    JsonFieldReader(std::string where, std::string typeName, ReferenceCodec& references, std::set<std::string>& warned);

    // Keys in `reserved` belong to the file format (such as "type"), not to the record.
    template <class R>
    void Read(const Json& object, R& record, std::span<const std::string_view> reserved = {})
    {
        ReadRecord(object, std::get<RecordField>(FieldSlot::Of(record).Get()), reserved);
    }

private:
    friend class RecordReader;

    void ReadValue(const Json& json, const FieldSlot& slot);
    void ReadRecord(const Json& object, const RecordField& record, std::span<const std::string_view> reserved);
    void ReadList(const Json& array, const ListField& list);
    void ReadEnum(const Json& json, const EnumField& field);
    void ReadRef(const Json& json, const RefField& field);
    void ReadAsset(const Json& json, const AssetField& field);
    void WarnUnknown(const Json& object, std::span<const std::string_view> known,
                     std::span<const std::string_view> reserved);
    // Runs `action`, adding where and the field to a ContentError it throws.
    template <class Action>
    void Guarded(Action action) const;
    [[noreturn]] void Fail(std::string_view message) const;

    std::string where_;
    std::string typeName_;
    ReferenceCodec& references_;
    std::set<std::string>& warned_;
    FieldPath path_;
};

} // namespace engine
