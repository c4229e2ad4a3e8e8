/*
 * Turns data assets into JSON text and back, with the registered name under "type" choosing the
 * subclass. Read parses the text, finds the type, creates an instance and lets JsonFieldReader
 * fill it. Write starts with the type key and lets JsonFieldWriter add the fields.
 */
#include "engine/core/DataAsset.h"

#include <set>

#include "engine/core/AssetReferences.h"
#include "engine/core/ContentError.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/JsonFieldWriter.h"
#include "engine/core/JsonText.h"
#include "engine/core/JsonValue.h"

namespace engine {

namespace {

constexpr std::string_view typeKey = "type";

const TypeRegistry::Entry& FindDataAssetType(const Json& json, std::string_view source)
{
    const std::string prefix = std::string(source) + ": ";
    if (!json.is_object()) {
        throw ContentError(prefix + "expected an object, found " + JsonValue::Describe(json));
    }
    const auto type = json.find(typeKey);
    if (type == json.end() || !type->is_string()) {
        throw ContentError(prefix + "expected \"type\" to name a data asset type");
    }
    const auto& name = type->get_ref<const std::string&>();
    const TypeRegistry::Entry* entry = TypeRegistry::Find(name);
    // A registered name is not enough: the type must also be a DataAsset, which CreateAs in Read
    // relies on.
    if (!entry || !entry->Is<DataAsset>()) {
        throw ContentError(prefix + "\"" + name + "\" is no registered data asset type");
    }
    return *entry;
}

} // namespace

std::unique_ptr<DataAsset> DataAsset::Read(std::string_view text, std::string_view source, AssetResolver* assets)
{
    const Json json = JsonText::Parse(text, source);
    const TypeRegistry::Entry& type = FindDataAssetType(json, source);
    std::unique_ptr<DataAsset> asset = type.CreateAs<DataAsset>();
    // Bound to the new asset's own list, so what it refers to stays loaded as long as it lives.
    AssetReferences references(assets, asset->heldAssets_);
    std::set<std::string> warned;
    JsonFieldReader reader(std::string(source) + ": data asset \"" + type.name + "\"", type.name, references, warned);
    // The type key sits beside the fields but is not one of them, so the reader is told of it.
    const std::string_view reserved[] = {typeKey};
    reader.Read(json, *asset, reserved);
    return asset;
}

std::string DataAsset::Write(std::string_view source, AssetResolver* assets) const
{
    // typeid on the object gives its dynamic type, so the subclass name is written and Read can
    // create the same type again.
    const std::string type = TypeRegistry::NameOf(typeid(*this));
    // AssetReferences needs a list to refer to; this one lasts just for the call.
    std::vector<std::shared_ptr<Object>> unused;
    AssetReferences references(assets, unused);
    Json json = {{std::string(typeKey), type}};
    JsonFieldWriter(std::string(source) + ": data asset \"" + type + "\"", references).Write(*this, json);
    return JsonText::Write(json);
}

} // namespace engine
