#include "engine/core/TemplateWriter.h"

#include "engine/core/Behaviour.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFieldWriter.h"
#include "engine/core/LayerNames.h"
#include "engine/core/TransformFields.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

TemplateWriter::TemplateWriter(const GameObject& root, std::string_view source, AssetResolver* assets)
    : root_(root), source_(source), references_(root, assets, held_)
{
}

Json TemplateWriter::Write(bool rootActive)
{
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
        Json& fields = fields_[component] = Json::object();
        if (const auto* transform = dynamic_cast<const Transform*>(component)) {
            writer.Write(TransformFields::Capture(*transform), fields);
        } else {
            writer.Write(*component, fields);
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
        components.push_back(ComponentJson(*component));
    }
    json["components"] = std::move(components);
    Json children = Json::array();
    const Transform& transform = *object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        const GameObject& child = *transform.GetChild(i)->GetGameObject();
        children.push_back(ObjectJson(child, child.ActiveSelf()));
    }
    json["children"] = std::move(children);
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
    for (auto field : fields_.at(&component).items()) {
        json[field.key()] = std::move(field.value());
    }
    return json;
}

} // namespace engine
