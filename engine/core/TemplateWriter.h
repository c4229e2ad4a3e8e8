#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/AssetResolver.h"
#include "engine/core/Json.h"
#include "engine/core/TemplateReferences.h"

namespace engine {

class GameObject;

// The file form of an object tree, as TemplateReader reads it: every field through the
// reflection, references inside the tree by path (or by an id added where a path cannot
// name the target), assets by their paths. Compact leaves out what reading would give
// anyway (fields equal to a fresh component's, the default tag, layer and activity, empty
// lists, a transform left as made) and names components by local ids.
class TemplateWriter {
public:
    enum class Mode { Full, Compact };

    TemplateWriter(const GameObject& root, std::string_view source, AssetResolver* assets, Mode mode = Mode::Full);

    // `rootActive` stands for the root's own flag (a template's prototype root is kept inactive).
    Json Write(bool rootActive);

private:
    void WriteComponents(const GameObject& object, const std::string& path);
    Json ObjectJson(const GameObject& object, bool active);
    Json ComponentJson(const Component& component);
    void LeaveOutFreshValues(const Component& component, Json& fields);
    const Json& FreshFields(const Component& component);

    const GameObject& root_;
    std::string source_;
    std::vector<std::shared_ptr<Object>> held_;
    TemplateReferences references_;
    // Fields first, ids known only once every reference is written.
    std::unordered_map<const Component*, Json> fields_;
    Mode mode_;
    // A fresh component's fields, by type name.
    std::unordered_map<std::string, Json> fresh_;
};

} // namespace engine
