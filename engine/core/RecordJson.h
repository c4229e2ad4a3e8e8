#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetReferences.h"
#include "engine/core/Json.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/JsonFieldWriter.h"

namespace engine {

// A plain record (one with a Fields list and no references) as compact JSON text on one
// line, for values kept in stores rather than in content files: keys in field order,
// numbers as their shortest round-trip text. Reading starts from the record as it stands,
// so keys missing from the text keep the constructor's values.
class RecordJson {
public:
    // Throws ContentError naming `source` and the field for a value JSON cannot hold (NaN).
    template <class R>
    static std::string Write(const R& record, std::string_view source)
    {
        std::vector<std::shared_ptr<Object>> held;
        AssetReferences noAssets(nullptr, held);
        Json object = Json::object();
        JsonFieldWriter(std::string(source), noAssets).Write(record, object);
        return Compact(object, source);
    }

    // Throws ContentError naming `source` when the text is no JSON object or a field has
    // the wrong type; unknown keys are logged as warnings.
    template <class R>
    static void Read(std::string_view text, R& record, std::string_view source)
    {
        const Json object = ParseObject(text, source);
        std::vector<std::shared_ptr<Object>> held;
        AssetReferences noAssets(nullptr, held);
        std::set<std::string> warned;
        JsonFieldReader(std::string(source), std::string(source), noAssets, warned).Read(object, record);
    }

private:
    static std::string Compact(const Json& object, std::string_view source);
    static Json ParseObject(std::string_view text, std::string_view source);
};

} // namespace engine
