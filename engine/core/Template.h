#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetResolver.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// A loaded template: its object tree built once and kept as a prototype, inactive and in
// no loaded scene, so it never gets callbacks and lookups of active objects skip it.
// Instantiate clones it. It holds the assets its fields refer to.
class Template : public Object {
public:
    // `source` names the file in error messages; `assets` may be null when it names none.
    static std::unique_ptr<Template> Read(std::string_view text, std::string_view source, AssetResolver* assets);
    // The file form of a tree, a live one or a template's root.
    static std::string Write(const GameObject& root, std::string_view source, AssetResolver* assets);

    ~Template() override;

    GameObject& Root() const;
    // The root's active flag as the file gives it; clones get it.
    bool RootActive() const { return rootActive_; }

    // The template whose prototype root `root` is, or null.
    static const Template* Owning(const GameObject& root);

private:
    Template() = default;

    Ref<GameObject> root_;
    bool rootActive_ = true;
    std::vector<std::shared_ptr<Object>> heldAssets_;
};

} // namespace engine
