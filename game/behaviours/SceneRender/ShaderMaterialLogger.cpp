/*
 * Walks the enabled renderers once to build a nested list of shaders, their materials and the
 * objects using them, then logs it as an indented tree. Entry does the grouping at both levels, so
 * the output keeps the order in which renderers and their material slots are met. With the
 * serialized flag off, nothing is gathered or logged.
 */
#include "game/behaviours/SceneRender/ShaderMaterialLogger.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/utilities/LoggerProxy.h"

namespace Utilities {

namespace {

// Keys in first-seen order.
template <class Value>
Value& Entry(std::vector<std::pair<std::string, Value>>& entries, const std::string& key)
{
    // A linear search keeps first-seen order without a second index. The returned reference lasts
    // only until the same vector grows.
    for (auto& entry : entries) {
        if (entry.first == key) {
            return entry.second;
        }
    }
    return entries.emplace_back(key, Value{}).second;
}

using Users = std::vector<std::string>;
using MaterialUsers = std::vector<std::pair<std::string, Users>>;
using ShaderMaterials = std::vector<std::pair<std::string, MaterialUsers>>;

} // namespace

void ShaderMaterialLogger::Log()
{
    if (!_logEnabled) {
        return;
    }
    ShaderMaterials shaders;
    for (const engine::Renderer* renderer : engine::Renderer::EnabledRenderers()) {
        for (const auto& material : renderer->SharedMaterials()) {
            // Empty material slots and materials without a shader are left out.
            if (material != nullptr && material->shader != nullptr) {
                // An object is added once per slot, so two slots sharing one material list it
                // twice.
                Entry(Entry(shaders, material->shader->Name()), material->name)
                    .push_back(renderer->GetGameObject()->Name());
            }
        }
    }
    for (const auto& [shader, materials] : shaders) {
        LoggerProxy::Log("Shader: " + shader);
        for (const auto& [material, users] : materials) {
            LoggerProxy::Log("  Material: " + material);
            for (const std::string& user : users) {
                LoggerProxy::Log("    Used by: " + user);
            }
        }
    }
}

void ShaderMaterialLogger::Fields(engine::FieldVisitor& v) { v.Field("_logEnabled", _logEnabled); }

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::ShaderMaterialLogger);
