/*
 * Builds an inactive object tree from parsed JSON in two passes. CreateObject walks the document
 * depth first, makes the objects and components, and notes ids and the entries still to be read;
 * ReadFields then fills the components in, so a field can refer to an object that comes later in
 * the file. A nested template is loaded through the asset resolver and cloned into place, not
 * parsed here. Unusable content throws ContentError, and Read then destroys the part-built tree.
 * The noted entries point into the JSON, which must stay alive and unchanged until Read returns.
 */
#include "engine/core/TemplateReader.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/core/ContentError.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/JsonValue.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateReferences.h"
#include "engine/core/TransformFields.h"
#include "engine/core/TreeCloner.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

constexpr std::string_view transformType = "engine::Transform";
constexpr std::string_view rectTransformType = "engine::RectTransform";
constexpr std::array<std::string_view, 6> objectKeys = {"name", "tag", "layer", "active", "components", "children"};
constexpr std::array<std::string_view, 4> embeddedKeys = {"template", "name", "active", "transform"};
// The order matters: componentKeys is cut from the front, so "type" and "id" must stay first.
constexpr std::array<std::string_view, 3> behaviourKeys = {"type", "id", "enabled"};
// The format's own keys of a component entry; a behaviour's also take "enabled".
constexpr std::span<const std::string_view> componentKeys = std::span(behaviourKeys).first<2>();

// The member `key` of `json` when it is there; it must then be of the kind `is` checks.
const Json* Member(const Json& json, std::string_view key, bool (Json::*is)() const noexcept, std::string_view expected,
                   const std::string& where)
{
    // A missing key gives null and leaves the default to the caller. A present value of the wrong
    // kind throws, JSON null included: "name": null is an error, while no "name" gives
    // "GameObject".
    const auto found = json.find(key);
    if (found == json.end()) {
        return nullptr;
    }
    if (!((*found).*is)()) {
        throw ContentError(where + ": expected \"" + std::string(key) + "\" to be " + std::string(expected) +
                           ", found " + JsonValue::Describe(*found));
    }
    return &*found;
}

const std::string& TypeOf(const Json& component, const std::string& where)
{
    const Json* type = component.is_object() ? Member(component, "type", &Json::is_string, "a string", where) : nullptr;
    if (!type) {
        throw ContentError(where + ": expected each component to be an object with a \"type\"");
    }
    return type->get_ref<const std::string&>();
}

bool IsTransformType(std::string_view type) { return type == transformType || type == rectTransformType; }

// The kind of transform is settled when an object is created, so its component list is searched
// before that. A malformed entry met on the way throws before the object exists.
bool WantsRectTransform(const Json* components, const std::string& where)
{
    if (!components) {
        return false;
    }
    return std::ranges::any_of(*components,
                               [&](const Json& component) { return TypeOf(component, where) == rectTransformType; });
}

int LayerOf(const Json& layer, const std::string& where)
{
    if (layer.is_string()) {
        const int number = LayerNames::NameToLayer(layer.get_ref<const std::string&>());
        if (number < 0) {
            throw ContentError(where + ": there is no layer \"" + layer.get<std::string>() + "\"");
        }
        return number;
    }
    // Compared as 64-bit before narrowing to int, so 4294967301, which would narrow to 5, is
    // refused. So is 3.0, which is no integer to the parser.
    if (layer.is_number_integer() && layer.get<std::int64_t>() >= 0 && layer.get<std::int64_t>() < LayerNames::Count) {
        return layer.get<int>();
    }
    throw ContentError(where + ": expected \"layer\" to be a layer name or 0..31, found " + layer.dump());
}

std::string JoinPath(const std::string& parentPath, const std::string& name)
{
    return parentPath.empty() ? name : parentPath + "/" + name;
}

// The templates being expanded into one another right now, outermost first.
std::vector<std::string>& ExpansionChain()
{
    // Shared across readers, since loading a nested template can start another TemplateReader
    // while the current one waits.
    static auto* chain = new std::vector<std::string>();
    return *chain;
}

// A template's place in the expansion chain while it is loaded.
class ChainLink {
public:
    // Searched before the push, or each path would find itself. With "b -> a" open, a link for "b"
    // is marked and Text gives "b -> a -> b".
    explicit ChainLink(const std::string& path)
        : containsItself_(std::ranges::find(ExpansionChain(), path) != ExpansionChain().end())
    {
        ExpansionChain().push_back(path);
    }
    ~ChainLink() { ExpansionChain().pop_back(); }
    ChainLink(const ChainLink&) = delete;
    ChainLink& operator=(const ChainLink&) = delete;

    bool ContainsItself() const { return containsItself_; }
    static std::string Text()
    {
        std::string text;
        for (const std::string& path : ExpansionChain()) {
            text += (text.empty() ? "" : " -> ") + path;
        }
        return text;
    }

private:
    bool containsItself_;
};

} // namespace

TemplateReader::TemplateReader(std::string_view source, AssetResolver* assets,
                               std::vector<std::shared_ptr<Object>>& held)
    : source_(source), assets_(assets), held_(held)
{
}

TemplateReader::Result TemplateReader::Read(const Json& json)
{
    try {
        GameObject* root = CreateObject(json, nullptr, "");
        TemplateReferences references(*root, assets_, held_);
        // All ids are registered before the first field is read, because a reference may name the
        // component created last.
        for (const auto& [id, component] : ids_) {
            references.AddId(id, *component);
        }
        ReadFields(references);
        return {root, rootActive_};
    } catch (...) {
        // Later objects hang below the first one, so destroying the root takes the whole
        // part-built tree with it.
        DestroyImmediate(root_);
        throw;
    }
}

GameObject* TemplateReader::CreateObject(const Json& json, Transform* parent, const std::string& parentPath)
{
    if (!json.is_object()) {
        throw ContentError((parent ? ObjectWhere(parentPath) + ": expected each child to be an object"
                                   : source_ + ": expected an object") +
                           ", found " + JsonValue::Describe(json));
    }
    if (json.contains("template")) {
        return CreateEmbedded(json, parent, parentPath);
    }
    // The object has no path of its own yet, so a bad "name" is reported under the parent's path.
    const Json* name = Member(json, "name", &Json::is_string, "a string", ObjectWhere(parentPath));
    const std::string objectName = name ? name->get<std::string>() : "GameObject";
    const std::string path = JoinPath(parentPath, objectName);
    const std::string where = ObjectWhere(path);
    const Json* components = Member(json, "components", &Json::is_array, "an array", where);
    const Json* children = Member(json, "children", &Json::is_array, "an array", where);

    const Json* activeFlag = Member(json, "active", &Json::is_boolean, "a boolean", where);
    GameObject* object = WantsRectTransform(components, where) ? GameObject::CreateUI(objectName, parent)
                                                               : GameObject::Create(objectName, parent);
    // Done before components are added: with the root switched off, nothing below it is active in
    // the hierarchy, whatever the children's own flags say.
    Adopt(*object, !activeFlag || activeFlag->get<bool>());
    if (const Json* tag = Member(json, "tag", &Json::is_string, "a string", where)) {
        object->SetTag(tag->get<std::string>());
    }
    if (const auto layer = json.find("layer"); layer != json.end()) {
        object->SetLayer(LayerOf(*layer, where));
    }
    WarnUnknownKeys(json, where);
    if (components) {
        AddComponents(*components, *object, where);
    }
    if (children) {
        for (const Json& child : *children) {
            CreateObject(child, object->GetTransform(), path);
        }
    }
    return object;
}

GameObject* TemplateReader::CreateEmbedded(const Json& json, Transform* parent, const std::string& parentPath)
{
    const Json* templatePath = Member(json, "template", &Json::is_string, "a template path", ObjectWhere(parentPath));
    const std::string& path = templatePath->get_ref<const std::string&>();
    const Json* name = Member(json, "name", &Json::is_string, "a string", ObjectWhere(parentPath));
    // The prototype's name is unknown until it is loaded, so messages up to then fall back on the
    // template path: parent "Canvas" and path "ui/ok" give "Canvas/ui/ok".
    const std::string entryWhere = ObjectWhere(JoinPath(parentPath, name ? name->get<std::string>() : path));
    const Json* activeFlag = Member(json, "active", &Json::is_boolean, "a boolean", entryWhere);
    const Json* transform = Member(json, "transform", &Json::is_object, "an object", entryWhere);

    const std::shared_ptr<Template> embedded = LoadEmbedded(json, path, entryWhere);
    const GameObject& prototype = embedded->Root();
    const std::string objectName = name ? name->get<std::string>() : prototype.Name();
    GameObject* clone = TreeCloner().Clone(prototype, objectName, false, parent, [](Transform&) {});
    // The prototype's root is kept inactive, so its own flag says nothing. RootActive has what the
    // template's file asked for, and an "active" in this entry overrides it.
    Adopt(*clone, activeFlag ? activeFlag->get<bool>() : embedded->RootActive());
    if (transform) {
        const bool isRect = dynamic_cast<RectTransform*>(clone->GetTransform()) != nullptr;
        // Read later with the component fields. An instance's "transform" needs no "type", so the
        // type name comes from the transform the clone really has.
        pending_.push_back({transform, clone->GetTransform(), ObjectWhere(JoinPath(parentPath, objectName)) + " transform",
                            std::string(isRect ? rectTransformType : transformType)});
    }
    return clone;
}

std::shared_ptr<Template> TemplateReader::LoadEmbedded(const Json& entry, const std::string& path,
                                                       const std::string& where)
{
    // Must live through the Load below, as nested loads search the chain. It is made before the
    // checks so that their messages include this path.
    const ChainLink link(path);
    for (const auto& item : entry.items()) {
        if (std::ranges::find(embeddedKeys, item.key()) == embeddedKeys.end()) {
            throw ContentError(where + ": unknown key \"" + item.key() + "\" in the instance of \"" + path + "\" (" +
                               ChainLink::Text() + ")");
        }
    }
    // Checked before loading, since expanding a template inside itself would not end.
    if (link.ContainsItself()) {
        throw ContentError(where + ": the template \"" + path + "\" contains itself (" + ChainLink::Text() + ")");
    }
    const std::shared_ptr<Object> loaded = assets_ ? assets_->Load(path, typeid(Template)) : nullptr;
    // Null for a missing resolver, a failed load or an asset of another type; the message tells
    // the last one apart.
    std::shared_ptr<Template> embedded = std::dynamic_pointer_cast<Template>(loaded);
    if (!embedded) {
        throw ContentError(where + ": cannot load the template \"" + path + "\"" + (loaded ? ", it is no template" : "") +
                           " (" + ChainLink::Text() + ")");
    }
    // The caller's list shares ownership, so the template outlives this call; Template::Read
    // passes its heldAssets_.
    held_.push_back(embedded);
    return embedded;
}

// Takes a new object into the tree: the first is the root, left inactive whatever its flag.
void TemplateReader::Adopt(GameObject& object, bool active)
{
    // For the root the flag is only recorded: "active": true gives rootActive_ true and
    // SetActive(false). A child gets its flag directly.
    const bool isRoot = !root_;
    if (isRoot) {
        root_ = &object;
        rootActive_ = active;
    }
    object.SetActive(!isRoot && active);
}

void TemplateReader::AddComponents(const Json& components, GameObject& object, const std::string& where)
{
    bool hasTransform = false;
    for (const Json& json : components) {
        const std::string& type = TypeOf(json, where);
        const std::string componentWhere = where + " component \"" + type + "\"";
        Component* component = nullptr;
        // The object already has its transform, so the entry is matched to it, not added. Listing
        // both types fails in either order: the object is made with CreateUI, and the
        // engine::Transform entry does not fit a RectTransform.
        if (IsTransformType(type)) {
            const bool isRect = dynamic_cast<RectTransform*>(object.GetTransform()) != nullptr;
            if (hasTransform || isRect != (type == rectTransformType)) {
                throw ContentError(where + ": more than one transform");
            }
            hasTransform = true;
            component = object.GetTransform();
        } else {
            const TypeRegistry::Entry* entry = TypeRegistry::Find(type);
            if (!entry || !entry->Is<Component>()) {
                throw ContentError(where + ": \"" + type + "\" is no registered component type");
            }
            component = object.AddComponent(entry->CreateAs<Component>());
        }
        if (const Json* id = Member(json, "id", &Json::is_string, "a string", componentWhere)) {
            // Ids are unique within one document. A nested template is read separately, so its ids
            // do not count here and two instances of it do not clash.
            const bool taken = std::ranges::any_of(ids_, [&](const auto& each) { return each.first == *id; });
            if (taken) {
                throw ContentError(componentWhere + ": the id \"" + id->get<std::string>() + "\" is taken");
            }
            ids_.emplace_back(id->get<std::string>(), component);
        }
        pending_.push_back({&json, component, componentWhere, type});
    }
}

void TemplateReader::ReadFields(TemplateReferences& references)
{
    for (const Pending& pending : pending_) {
        JsonFieldReader reader(pending.where, pending.typeName, references, warned_);
        const Json& json = *pending.json;
        // A transform's values are collected in a captured TransformFields and reach the transform
        // together through Apply.
        if (auto* transform = dynamic_cast<Transform*>(pending.component)) {
            TransformFields fields = TransformFields::Capture(*transform);
            fields.eulerAngles = json.contains("localEulerAngles");
            reader.Read(json, fields, componentKeys);
            fields.Apply(*transform);
            continue;
        }
        auto* behaviour = dynamic_cast<Behaviour*>(pending.component);
        // Reserved keys belong to the format, not to the type's fields. "enabled" is one only for
        // a Behaviour; on other components it is left to the field reader.
        const std::span<const std::string_view> reserved = behaviour ? std::span(behaviourKeys) : componentKeys;
        reader.Read(json, *pending.component, reserved);
        if (const Json* enabled = behaviour ? Member(json, "enabled", &Json::is_boolean, "a boolean", pending.where)
                                            : nullptr) {
            // Set after the fields, so the behaviour is switched with its values in place.
            behaviour->SetEnabled(enabled->get<bool>());
        }
    }
}

std::string TemplateReader::ObjectWhere(const std::string& path) const
{
    return source_ + ": object \"" + path + "\"";
}

void TemplateReader::WarnUnknownKeys(const Json& json, const std::string& where)
{
    for (const auto& item : json.items()) {
        const bool known = std::ranges::find(objectKeys, item.key()) != objectKeys.end();
        // One warning per key for the whole read, naming the first object that has it. The prefix
        // marks these entries in the set shared with the field readers.
        if (!known && warned_.insert("object " + item.key()).second) {
            Log::Warning(where + ": unknown key \"" + item.key() + "\" ignored");
        }
    }
}

} // namespace engine
