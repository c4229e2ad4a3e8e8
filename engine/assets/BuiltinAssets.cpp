/*
 * Makes engine assets on demand and maps them to and from resource paths. Find looks in the Made
 * map, and on a miss calls Make and keeps the result, so later calls share one object. PathOf goes
 * the other way, searching the same map by address and then asking the shader library.
 */
#include "engine/assets/BuiltinAssets.h"

#include <map>

#include "engine/core/Mesh.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

constexpr std::string_view shaderPrefix = "Shaders/";

std::shared_ptr<Object> Make(std::string_view path)
{
    if (path == "Builtin/Cube") {
        return PrimitiveMesh::Cube();
    }
    if (path == "Builtin/Sphere") {
        return PrimitiveMesh::Sphere();
    }
    if (path == "Builtin/Quad") {
        return PrimitiveMesh::Quad();
    }
    if (path.starts_with(shaderPrefix)) {
        return Shader::Find(std::string(path.substr(shaderPrefix.size())));
    }
    return nullptr;
}

// Never freed, as the resource cache is not: assets left at exit stay valid.
std::map<std::string, std::shared_ptr<Object>, std::less<>>& Made()
{
    static auto* made = new std::map<std::string, std::shared_ptr<Object>, std::less<>>();
    return *made;
}

} // namespace

std::shared_ptr<Object> BuiltinAssets::Find(std::string_view path)
{
    auto& made = Made();
    // The map's std::less<> comparator allows a lookup by string_view without building a string.
    if (const auto found = made.find(path); found != made.end()) {
        return found->second;
    }
    std::shared_ptr<Object> asset = Make(path);
    // Null is not kept, so a path that gave nothing is tried again on the next call.
    if (asset) {
        made.emplace(std::string(path), asset);
    }
    return asset;
}

std::string BuiltinAssets::PathOf(const Object& asset)
{
    for (const auto& [path, made] : Made()) {
        if (made.get() == &asset) {
            return path;
        }
    }
    // A library shader found by name rather than through its path.
    const auto* shader = dynamic_cast<const Shader*>(&asset);
    // Comparing addresses keeps a shader that merely shares a library shader's name from being
    // given its path.
    if (shader && Shader::Find(shader->Name()).get() == shader) {
        return std::string(shaderPrefix) + shader->Name();
    }
    return "";
}

} // namespace engine
