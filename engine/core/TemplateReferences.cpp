/*
 * Turns a "ref" text into an object or component of one tree, and a target back into such a text.
 * Reading goes from Read to Find, which tries the registered ids before paths; Write indexes the
 * tree once, then picks a path or an id made on demand. Ids taken in by AddId and ids made by
 * NeedId live in separate maps, so neither direction sees the other's. What is no reference into
 * the tree is passed on to AssetReferences.
 */
#include "engine/core/TemplateReferences.h"

#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonValue.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

TemplateReferences::TemplateReferences(const GameObject& root, AssetResolver* resolver,
                                       std::vector<std::shared_ptr<Object>>& held)
    : AssetReferences(resolver, held), root_(root)
{
}

bool TemplateReferences::AddId(const std::string& id, Component& component)
{
    // For a taken id emplace changes nothing, so the first component keeps it.
    return ids_.emplace(id, &component).second;
}

const std::string* TemplateReferences::IdOf(const Component& component) const
{
    const auto found = assignedIds_.find(&component);
    return found == assignedIds_.end() ? nullptr : &found->second;
}

Object* TemplateReferences::Read(const Json& json, const RefKind& kind)
{
    // Only an object whose single key is "ref" points into the tree; one with a second key goes to
    // the asset side.
    if (!(json.is_object() && json.size() == 1 && json.contains("ref"))) {
        return AssetReferences::Read(json, kind);
    }
    const Json& path = json["ref"];
    if (!path.is_string()) {
        JsonValue::Expected("an object path", path);
    }
    const auto& text = path.get_ref<const std::string&>();
    Object& found = Find(text);
    Object* target = Coerce(found, kind);
    if (!target) {
        Mismatch("\"" + text + "\"", found, kind);
    }
    return target;
}

Object& TemplateReferences::Find(const std::string& path) const
{
    const std::size_t hash = path.find('#');
    const std::string objectPath = path.substr(0, hash);
    const std::string suffix = hash == std::string::npos ? "" : path.substr(hash + 1);
    // With nothing before the '#', as in "#spin", ids win. Only when no id matches may the suffix
    // be a registered type name, and then it means a component of the root.
    if (hash == 0) {
        if (const auto id = ids_.find(suffix); id != ids_.end()) {
            return *id->second;
        }
        if (!TypeRegistry::Find(suffix)) {
            throw ContentError("no component has the id \"" + suffix + "\"");
        }
    }
    const Transform* transform = objectPath.empty() ? root_.GetTransform() : root_.GetTransform()->Find(objectPath);
    if (!transform) {
        throw ContentError("there is no object \"" + objectPath + "\" in this template");
    }
    GameObject& object = *transform->GetGameObject();
    if (hash == std::string::npos) {
        return object;
    }
    return ComponentOfType(object, suffix);
}

Json TemplateReferences::Write(const Object& target)
{
    // Built on the first write and kept, so the tree must not be renamed or reshaped between
    // writes. The root's own entry keeps the map from being empty afterwards.
    if (paths_.empty()) {
        IndexPaths(root_, "");
    }
    const auto* component = dynamic_cast<const Component*>(&target);
    const GameObject* object = component ? component->GetGameObject() : dynamic_cast<const GameObject*>(&target);
    if (!object || (!paths_.contains(object) && !ambiguous_.contains(object))) {
        return AssetReferences::Write(target);
    }
    const std::string* path = PathOf(*object);
    // An object has no id of its own, so without a usable path it is named by its transform's id.
    if (!component) {
        return {{"ref", path && !preferIds_ ? *path : "#" + NeedId(*object->GetTransform())}};
    }
    const std::string suffix = TypeSuffix(*component);
    if (path && !suffix.empty() && !preferIds_) {
        return {{"ref", *path + suffix}};
    }
    return {{"ref", "#" + NeedId(*component)}};
}

void TemplateReferences::IndexPaths(const GameObject& object, const std::string& path)
{
    paths_.emplace(&object, path);
    const Transform& transform = *object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        const GameObject& child = *transform.GetChild(i)->GetGameObject();
        const std::string childPath = path.empty() ? child.Name() : path + "/" + child.Name();
        // A '/' in the name would read as two levels and a '#' as the start of a suffix. Otherwise
        // the path must lead back to this very child: of two siblings "A", Find returns the first,
        // so the second is ambiguous.
        const bool findable = child.Name().find_first_of("/#") == std::string::npos &&
                              root_.GetTransform()->Find(childPath) == child.GetTransform();
        if (!findable) {
            ambiguous_.insert(&child);
        }
        IndexPaths(child, childPath);
    }
}

const std::string* TemplateReferences::PathOf(const GameObject& object) const
{
    if (ambiguous_.contains(&object)) {
        return nullptr;
    }
    return &paths_.at(&object);
}

std::string TemplateReferences::NeedId(const Component& component)
{
    // The size already counts the new entry, so the first id is "c1" and the next "c2"; asking
    // again for the same component gives the same id.
    const auto [entry, added] = assignedIds_.emplace(&component, "");
    if (added) {
        entry->second = "c" + std::to_string(assignedIds_.size());
    }
    return entry->second;
}

} // namespace engine
