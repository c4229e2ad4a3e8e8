#pragma once

#include <string>

#include "engine/core/FieldPath.h"
#include "engine/core/FieldSlot.h"
#include "engine/core/Json.h"
#include "engine/core/ReferenceCodec.h"

namespace engine {

// Writes a record's fields into a JSON object through its Fields list, in declaration
// order. A value JSON cannot hold (NaN) throws ContentError naming `where` and the field;
// a reference this file cannot name, or an asset that is no packaged resource (one made in
// code), is written as null with a warning.
class JsonFieldWriter {
public:
    JsonFieldWriter(std::string where, ReferenceCodec& references);

    // Fields already in `object` (such as "type") stay first.
    template <class R>
    void Write(const R& record, Json& object)
    {
        WriteRecord(std::get<RecordField>(FieldSlot::Of(const_cast<R&>(record)).Get()), object);
    }

private:
    friend class RecordWriter;

    Json WriteValue(const FieldSlot& slot);
    void WriteRecord(const RecordField& record, Json& object);
    Json WriteList(const ListField& list);
    Json WriteEnum(const EnumField& field) const;
    Json WriteRef(const RefField& field);
    Json WriteAsset(const AssetField& field);
    std::string Where() const;

    std::string where_;
    ReferenceCodec& references_;
    FieldPath path_;
};

} // namespace engine
