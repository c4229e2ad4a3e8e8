/*
 * Turns a live object tree into JSON in two passes. The first walks the tree and stores each
 * component's fields in fields_, and writing a reference there may make references_ assign an id
 * to its target. The second builds the nested objects, adds those ids and moves the stored fields
 * into place. In Compact mode the first pass also drops fields that match a newly made component,
 * and the second drops default keys and bare transforms.
 */
#include "engine/core/TemplateWriter.h"

#include "engine/core/Behaviour.h"
#include "engine/core/ContentError.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFieldWriter.h"
#include "engine/core/LayerNames.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TransformFields.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

// Compared with the "type" of a written entry, so it must stay equal to the name the type is
// registered under.
constexpr std::string_view transformType = "engine::Transform";

// The root keeps its flag even when it is the default, since the caller gives it.
bool IsLeftAsRead(const std::string& key, const Json& value)
{
    return (key == "tag" && value == "Untagged") || (key == "layer" && value == "Default") ||
           (key == "components" && value.empty()) || (key == "children" && value.empty());
}

} // namespace

// references_ is given held_, which is declared before it in the class and is therefore
// constructed first and destroyed last.
TemplateWriter::TemplateWriter(const GameObject& root, std::string_view source, AssetResolver* assets, Mode mode)
    : root_(root), source_(source), references_(root, assets, held_), mode_(mode)
{
    if (mode_ == Mode::Compact) {
        references_.PreferIds();
    }
}

Json TemplateWriter::Write(bool rootActive)
{
    // Must finish for the whole tree before ObjectJson starts: a component late in the tree may
    // refer to an early one, whose entry would otherwise be built without its id.
    WriteComponents(root_, root_.Name());
    return ObjectJson(root_, rootActive);
}

void TemplateWriter::WriteComponents(const GameObject& object, const std::string& path)
{
    for (const Component* component : object.Components()) {
        const std::string typeName = TypeRegistry::NameOf(typeid(*component));
        if (!TypeRegistry::Find(typeid(*component))) {
            // Written, it could never be read back.
            throw ContentError(source_ + ": object \"" + path + "\": " + typeName + " is of no registered type");
        }
        const std::string where = source_ + ": object \"" + path + "\" component \"" + typeName + "\"";
        JsonFieldWriter writer(where, references_);
        // References into an unordered_map survive later insertions, so this one stays good.
        // Assigning a new object also clears what an earlier Write left behind.
        Json& fields = fields_[component] = Json::object();
        if (const auto* transform = dynamic_cast<const Transform*>(component)) {
            writer.Write(TransformFields::Capture(*transform), fields);
        } else {
            writer.Write(*component, fields);
        }
        if (mode_ == Mode::Compact) {
            LeaveOutFreshValues(*component, fields);
        }
    }
    const Transform& transform = *object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        const GameObject& child = *transform.GetChild(i)->GetGameObject();
        WriteComponents(child, path + "/" + child.Name());
    }
}

Json TemplateWriter::ObjectJson(const GameObject& object, bool active)
{
    const std::string layer = LayerNames::LayerToName(object.Layer());
    Json json = {{"name", object.Name()},
                 {"tag", object.Tag()},
                 {"layer", layer.empty() ? Json(object.Layer()) : Json(layer)},
                 {"active", active}};
    Json components = Json::array();
    for (const Component* component : object.Components()) {
        Json entry = ComponentJson(*component);
        // A size of 1 means that "type" is the only key. A transform that some reference names
        // also has an "id" and is kept, or that reference would lead nowhere.
        const bool plainTransform = entry.size() == 1 && entry["type"] == transformType;
        if (!(mode_ == Mode::Compact && plainTransform)) {
            components.push_back(std::move(entry));
        }
    }
    json["components"] = std::move(components);
    Json children = Json::array();
    const Transform& transform = *object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        const GameObject& child = *transform.GetChild(i)->GetGameObject();
        children.push_back(ObjectJson(child, child.ActiveSelf()));
    }
    json["children"] = std::move(children);
    // A child "Coin" with default tag and layer, active, without children and with an untouched
    // transform shrinks to {"name": "Coin"}; a root in the same state keeps "active" as well. The
    // components list is judged after bare transforms were left out, so it can be empty here.
    if (mode_ == Mode::Compact) {
        const bool isRoot = &object == &root_;
        for (auto item = json.begin(); item != json.end();) {
            const bool leftOut = IsLeftAsRead(item.key(), item.value()) ||
                                 (!isRoot && item.key() == "active" && item.value() == true);
            item = leftOut ? json.erase(item) : std::next(item);
        }
    }
    return json;
}

Json TemplateWriter::ComponentJson(const Component& component)
{
    Json json = {{"type", TypeRegistry::NameOf(typeid(component))}};
    if (const std::string* id = references_.IdOf(component)) {
        json["id"] = *id;
    }
    if (const auto* behaviour = dynamic_cast<const Behaviour*>(&component); behaviour && !behaviour->Enabled()) {
        json["enabled"] = false;
    }
    // The values are moved out of fields_, so each component can be turned into an entry once per
    // first pass.
    for (auto field : fields_.at(&component).items()) {
        json[field.key()] = std::move(field.value());
    }
    return json;
}

void TemplateWriter::LeaveOutFreshValues(const Component& component, Json& fields)
{
    const Json& fresh = FreshFields(component);
    // Only exact equality drops a field: {"speed": 2, "count": 0} against a fresh {"speed": 1,
    // "count": 0} leaves {"speed": 2}. A field the fresh one lacks stays.
    for (auto field = fields.begin(); field != fields.end();) {
        const auto freshValue = fresh.find(field.key());
        const bool same = freshValue != fresh.end() && *freshValue == field.value();
        field = same ? fields.erase(field) : std::next(field);
    }
}

// Makes one throwaway instance per type name and caches its fields for the life of the writer.
const Json& TemplateWriter::FreshFields(const Component& component)
{
    const std::string typeName = TypeRegistry::NameOf(typeid(component));
    if (const auto known = fresh_.find(typeName); known != fresh_.end()) {
        return known->second;
    }
    Json fields = Json::object();
    JsonFieldWriter writer(source_ + ": a fresh " + typeName, references_);
    if (const auto* transform = dynamic_cast<const Transform*>(&component)) {
        // A transform is made along with a GameObject, so a temporary one is created, of the UI
        // kind for a RectTransform, and destroyed once its values are captured. Other components
        // are created on their own, without an object.
        const bool rect = dynamic_cast<const RectTransform*>(transform) != nullptr;
        GameObject* made = rect ? GameObject::CreateUI("Fresh") : GameObject::Create("Fresh");
        writer.Write(TransformFields::Capture(*made->GetTransform()), fields);
        DestroyImmediate(made);
    } else {
        const std::unique_ptr<Component> made = TypeRegistry::Find(typeid(component))->CreateAs<Component>();
        writer.Write(*made, fields);
    }
    return fresh_[typeName] = std::move(fields);
}

} // namespace engine
