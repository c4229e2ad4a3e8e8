#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetResolver.h"
#include "engine/core/Json.h"

namespace engine {

class Component;
class GameObject;
class Template;
class TemplateReferences;
class Transform;

// Builds an object tree from its file form:
//   { "name": "Coin", "tag": "Untagged", "layer": "Default", "active": true,
//     "components": [ { "type": "engine::Transform", "localPosition": [0, 1, 0] },
//                     { "type": "Game::Spin", "id": "spin", "enabled": false, ...fields... } ],
//     "children": [ ...objects... ] }
// An entry of "children" (or the whole file) may instead be a clone of another template,
//   { "template": "UI/MainUI", "name": "Menu", "active": false, "transform": { ...fields... } },
// loaded through the resolver and held with the file's assets; the optional keys override the
// clone root's name, active flag and local transform. The clone keeps its own references and
// ids; the file reaches into it by path. A template that contains itself is refused.
// All objects and components are made first, then the fields are read, so references may
// point anywhere in the tree. The root is left inactive whatever the file says; the caller
// activates it (or keeps it as a prototype).
class TemplateReader {
public:
    TemplateReader(std::string_view source, AssetResolver* assets, std::vector<std::shared_ptr<Object>>& held);

    struct Result {
        GameObject* root;
        bool rootActive;
    };
    // A new root in the active scene. Throws ContentError naming the file, the object, the
    // component and the field; nothing is left behind then.
    Result Read(const Json& json);

private:
    struct Pending {
        const Json* json;
        Component* component;
        std::string where;
        std::string typeName;
    };

    GameObject* CreateObject(const Json& json, Transform* parent, const std::string& path);
    GameObject* CreateEmbedded(const Json& json, Transform* parent, const std::string& parentPath);
    // The template an entry names, once the entry's keys are known ones and it is no cycle.
    std::shared_ptr<Template> LoadEmbedded(const Json& entry, const std::string& path, const std::string& where);
    void Adopt(GameObject& object, bool active);
    void AddComponents(const Json& components, GameObject& object, const std::string& where);
    void ReadFields(TemplateReferences& references);
    std::string ObjectWhere(const std::string& path) const;
    void WarnUnknownKeys(const Json& json, const std::string& where);

    std::string source_;
    AssetResolver* assets_;
    std::vector<std::shared_ptr<Object>>& held_;
    // Known from its creation on, so a failure anywhere can take the tree down again.
    GameObject* root_ = nullptr;
    bool rootActive_ = true;
    std::vector<Pending> pending_;
    std::vector<std::pair<std::string, Component*>> ids_;
    std::set<std::string> warned_;
};

} // namespace engine
