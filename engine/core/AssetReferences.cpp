/*
 * Turns {"asset": path} references in JSON into objects and back. Reading loads the asset through
 * the resolver, steps from a template to its root or to a component named after '#', and then fits
 * the result to the wanted kind. Read parks the owning pointer in the caller's list, while
 * ReadAsset hands it over with the result. Writing reverses this, giving null for whatever it
 * can't express as a path.
 */
#include "engine/core/AssetReferences.h"

#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

AssetReferences::AssetReferences(AssetResolver* resolver, std::vector<std::shared_ptr<Object>>& held)
    : resolver_(resolver), held_(held)
{
}

Object* AssetReferences::Read(const Json& json, const RefKind& kind)
{
    if (json.is_object() && json.contains("ref")) {
        throw ContentError("object references ({\"ref\": ...}) are only possible inside a template");
    }
    HeldAsset held = Load(json, kind);
    // The returned pointer is bare, so it's this entry that keeps the asset loaded. A failed load
    // throws before the list is touched.
    held_.push_back(std::move(held.owner));
    return held.asset;
}

ReferenceCodec::HeldAsset AssetReferences::ReadAsset(const Json& json, const AssetKind& kind)
{
    return Load(json, kind);
}

Json AssetReferences::Write(const Object& target) { return WriteAsset(target); }

Json AssetReferences::WriteAsset(const Object& target)
{
    if (!resolver_) {
        return nullptr;
    }
    // An object with a path of its own is written by it; the rest can only be named through the
    // template that owns them.
    if (std::string path = resolver_->PathOf(target); !path.empty()) {
        return {{"asset", path}};
    }
    const auto* component = dynamic_cast<const Component*>(&target);
    const GameObject* object = component ? component->GetGameObject() : dynamic_cast<const GameObject*>(&target);
    const Template* owner = object ? Template::Owning(*object) : nullptr;
    const std::string path = owner ? resolver_->PathOf(*owner) : "";
    if (path.empty()) {
        return nullptr;
    }
    if (!component) {
        return {{"asset", path}};
    }
    const std::string suffix = TypeSuffix(*component);
    // Null rather than the bare path, which would read back as the root or whichever of its
    // components fits first.
    return suffix.empty() ? Json(nullptr) : Json{{"asset", path + suffix}};
}

// Lets a reference to an object stand for its first fitting component, and one to a component for
// its object. A component is never swapped for a sibling, so the result is then null.
Object* AssetReferences::CoerceTo(Object& found, bool (*accepts)(const Object&))
{
    if (accepts(found)) {
        return &found;
    }
    if (const auto* object = dynamic_cast<const GameObject*>(&found)) {
        for (Component* component : object->Components()) {
            if (accepts(*component)) {
                return component;
            }
        }
    } else if (auto* component = dynamic_cast<Component*>(&found)) {
        if (accepts(*component->GetGameObject())) {
            return component->GetGameObject();
        }
    }
    return nullptr;
}

Component& AssetReferences::ComponentOfType(const GameObject& object, std::string_view typeName)
{
    const TypeRegistry::Entry* type = TypeRegistry::Find(typeName);
    if (!type) {
        throw ContentError("\"" + std::string(typeName) + "\" is no registered component type");
    }
    for (Component* component : object.Components()) {
        if (type->isInstance(*component)) {
            return *component;
        }
    }
    throw ContentError("\"" + object.Name() + "\" has no " + std::string(typeName));
}

std::string AssetReferences::TypeSuffix(const Component& component)
{
    const TypeRegistry::Entry* type = TypeRegistry::Find(typeid(component));
    if (!type) {
        return "";
    }
    for (const Component* each : component.GetGameObject()->Components()) {
        if (type->isInstance(*each)) {
            // Reading takes the first component that is an instance of the type, so only that one
            // can be named. A second of the same type gets no suffix.
            return each == &component ? "#" + type->name : "";
        }
    }
    return "";
}

void AssetReferences::MismatchOf(std::string_view what, const Object& found, const std::type_info& wanted)
{
    throw ContentError(std::string(what) + " is a " + TypeRegistry::NameOf(typeid(found)) + ", expected a " +
                       TypeRegistry::NameOf(wanted));
}

template <class Kind>
ReferenceCodec::HeldAsset AssetReferences::Load(const Json& json, const Kind& kind)
{
    if (!(json.is_object() && json.size() == 1 && json.contains("asset"))) {
        JsonValue::Expected("{\"asset\": path} or null", json);
    }
    const Json& path = json["asset"];
    if (!path.is_string()) {
        JsonValue::Expected("an asset path", path);
    }
    const auto& text = path.get_ref<const std::string&>();
    const std::size_t hash = text.find('#');
    // "door#Light" splits into the path "door" and the type "Light"; without a '#' the position is
    // npos and the whole text is the path.
    const std::string assetPath = text.substr(0, hash);
    // Scene objects have no asset of their own, so for them the resolver is asked for the template
    // holding them, as it is for a '#'.
    const bool onTemplate = hash != std::string::npos || kind.sceneObject;
    if (!resolver_) {
        throw ContentError("asset \"" + assetPath + "\" cannot be loaded here (no asset resolver)");
    }
    std::shared_ptr<Object> asset = resolver_->Load(assetPath, onTemplate ? typeid(Template) : kind.target);
    if (!asset) {
        throw ContentError("there is no asset \"" + assetPath + "\"");
    }
    Object* found = asset.get();
    // When the template itself is wanted, onTemplate is false and it's kept as found.
    if (const auto* prototype = dynamic_cast<const Template*>(found); prototype && onTemplate) {
        GameObject& root = prototype->Root();
        found = hash == std::string::npos ? static_cast<Object*>(&root)
                                          : &ComponentOfType(root, std::string_view(text).substr(hash + 1));
    }
    Object* target = Coerce(*found, kind);
    if (!target) {
        Mismatch("asset \"" + text + "\"", *found, kind);
    }
    // The owner is the loaded asset even when the target is an object or component inside it.
    return {std::move(asset), target};
}

} // namespace engine
