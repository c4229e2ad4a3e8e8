#include "engine/core/AssetReferences.h"

#include "engine/core/ContentError.h"
#include "engine/core/JsonValue.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

AssetReferences::AssetReferences(AssetResolver* resolver, std::vector<std::shared_ptr<Object>>& held)
    : resolver_(resolver), held_(held)
{
}

Object* AssetReferences::Read(const Json& json, const RefKind& kind)
{
    if (json.is_object() && json.size() == 1 && json.contains("asset")) {
        return ReadAsset(json["asset"], kind);
    }
    if (json.is_object() && json.contains("ref")) {
        throw ContentError("object references ({\"ref\": ...}) are only possible inside a template");
    }
    JsonValue::Expected("{\"asset\": path} or null", json);
}

Json AssetReferences::Write(const Object& target) const
{
    const std::string path = resolver_ ? resolver_->PathOf(target) : "";
    return path.empty() ? Json(nullptr) : Json{{"asset", path}};
}

Object* AssetReferences::ReadAsset(const Json& path, const RefKind& kind)
{
    if (!path.is_string()) {
        JsonValue::Expected("an asset path", path);
    }
    const auto& text = path.get_ref<const std::string&>();
    if (!resolver_) {
        throw ContentError("asset \"" + text + "\" cannot be loaded here (no asset resolver)");
    }
    std::shared_ptr<Object> asset = resolver_->Load(text, kind.target);
    if (!asset) {
        throw ContentError("there is no asset \"" + text + "\"");
    }
    if (!kind.accepts(*asset)) {
        throw ContentError("asset \"" + text + "\" is a " + TypeRegistry::NameOf(typeid(*asset)) + ", expected a " +
                           TypeRegistry::NameOf(kind.target));
    }
    held_.push_back(asset);
    return asset.get();
}

} // namespace engine
