#include "engine/render/ShaderLibrary.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/Shader.h"

#include <map>

namespace engine {

namespace {

struct LibraryState {
    std::filesystem::path directory = std::filesystem::path(PENMARROW_SOURCE_DIR) / "assets/Shaders";
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
};

LibraryState& State()
{
    static LibraryState state;
    return state;
}

// Names are relative paths of plain components, so content cannot name files elsewhere.
bool IsSafeName(const std::string& name)
{
    const std::filesystem::path path(name);
    if (name.empty() || path.is_absolute() || path.has_root_name()) {
        return false;
    }
    for (const std::filesystem::path& part : path) {
        if (part == ".." || part == "." || part.empty()) {
            return false;
        }
    }
    return true;
}

} // namespace

std::shared_ptr<Shader> ShaderLibrary::Find(const std::string& name)
{
    auto& shaders = State().shaders;
    if (const auto found = shaders.find(name); found != shaders.end()) {
        return found->second;
    }
    std::shared_ptr<Shader> shader = Load(name);
    if (shader != nullptr) {
        shaders.emplace(name, shader);
    }
    return shader;
}

void ShaderLibrary::SetDirectory(const std::filesystem::path& directory)
{
    State().directory = directory;
    State().shaders.clear();
}

const std::filesystem::path& ShaderLibrary::Directory()
{
    return State().directory;
}

std::shared_ptr<Shader> ShaderLibrary::Load(const std::string& name)
{
    if (!IsSafeName(name)) {
        Log::Error("shader name \"" + name + "\" is not a plain relative name");
        return nullptr;
    }
    const std::string stem = (Directory() / name).string();
    const TextReadResult vertex = Files::ReadAllText(stem + ".vert");
    const TextReadResult fragment = Files::ReadAllText(stem + ".frag");
    if (!vertex.succeeded || !fragment.succeeded) {
        return nullptr;
    }
    return std::make_shared<Shader>(name, vertex.contents, fragment.contents);
}

} // namespace engine
