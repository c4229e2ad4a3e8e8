#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/AssetReferences.h"

namespace engine {

// References inside one object tree as a template file names them: {"ref": "A/B"} is the
// object at that path below the root ("" the root itself), "A/B#T" its first component of
// type T, "#id" the component with that local id. Asset references as AssetReferences.
class TemplateReferences : public AssetReferences {
public:
    TemplateReferences(const GameObject& root, AssetResolver* resolver, std::vector<std::shared_ptr<Object>>& held);

    // Reading: a component's local id. False when the id is taken.
    bool AddId(const std::string& id, Component& component);
    // Writing: the id given to `component` because a reference needed one, or null.
    const std::string* IdOf(const Component& component) const;
    // Writing: name every object and component by a local id, which is shorter than a path.
    void PreferIds() { preferIds_ = true; }

    Object* Read(const Json& json, const RefKind& kind) override;
    Json Write(const Object& target) override;

private:
    Object& Find(const std::string& path) const;
    void IndexPaths(const GameObject& object, const std::string& path);
    // The path that finds `object` again, or null when a sibling of the same name hides it.
    const std::string* PathOf(const GameObject& object) const;
    std::string NeedId(const Component& component);

    const GameObject& root_;
    std::map<std::string, Component*, std::less<>> ids_;
    std::unordered_map<const GameObject*, std::string> paths_;
    std::unordered_set<const GameObject*> ambiguous_;
    std::unordered_map<const Component*, std::string> assignedIds_;
    bool preferIds_ = false;
};

} // namespace engine
