/*
 * Finds a template by name and falls back to the location's default. LoadTemplateByName builds a
 * path with ResolveTemplatePath, and LoadCarrying loads it and checks the root's components, for
 * the named template first and then the default.
 */
#include "game/flow/TemplateByName.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

namespace {

bool RootCarries(const engine::Template& loaded, std::string_view componentType)
{
    if (componentType.empty()) {
        return true;
    }
    const engine::TypeRegistry::Entry* type = engine::TypeRegistry::Find(componentType);
    // An unregistered type name matches no component, so the default template is rejected as well.
    if (type == nullptr) {
        return false;
    }
    for (const engine::Component* component : loaded.Root().GetComponents<engine::Component>()) {
        if (type->isInstance(*component)) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<engine::Template> LoadCarrying(const std::string& path, std::string_view componentType)
{
    auto loaded = engine::Resources::Load<engine::Template>(path);
    if (loaded && !RootCarries(*loaded, componentType)) {
        engine::Log::Error(path + ": the template's root has no " + std::string(componentType));
        return nullptr;
    }
    return loaded;
}

} // namespace

std::string ResolveTemplatePath(const TemplateLocation& location, std::string_view name, bool raw)
{
    std::string path(location.folder);
    // For the weapon window location, "v70" gives "UI/WeaponSelectWindows/WeaponSelectWindow_v70",
    // or "UI/WeaponSelectWindows/v70" when raw.
    if (!raw) {
        path += location.prefix;
    }
    return path += name;
}

std::shared_ptr<engine::Template> LoadTemplateByName(const TemplateLocation& location, std::string_view name,
                                                     bool raw, std::string_view componentType)
{
    if (auto found = LoadCarrying(ResolveTemplatePath(location, name, raw), componentType)) {
        return found;
    }
    // Passes false whatever the caller asked for, because the default name is stored without its
    // prefix.
    return LoadCarrying(ResolveTemplatePath(location, location.defaultName, false), componentType);
}

} // namespace Game
