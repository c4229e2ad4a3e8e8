/*
 * Turns a shader name into the text of its two stage files and keeps the result in one
 * process-wide cache. A lookup that misses checks the name, reads the vertex and then the fragment
 * file with includes pasted in, and wraps both texts with their paths in a Shader. The directory
 * and the cache share one state: choosing another directory empties the cache, so a name looked up
 * afterwards is read again.
 */
#include "engine/render/ShaderLibrary.h"

#include "engine/assets/ContentRoots.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/Shader.h"

#include <map>
#include <optional>
#include <sstream>

namespace engine {

namespace {

struct LibraryState {
    // Empty until set: then Shaders/ of the authored content root.
    std::filesystem::path directory;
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
    // has_root_name catches a drive-relative name such as "C:x" on Windows, which is_absolute lets
    // through.
    if (name.empty() || path.is_absolute() || path.has_root_name()) {
        return false;
    }
    for (const std::filesystem::path& part : path) {
        // A trailing slash yields an empty last part, so "Unlit/" is refused here.
        if (part == ".." || part == "." || part.empty()) {
            return false;
        }
    }
    return true;
}

// The file asked for is depth 0, so a chain may be nine files long. The limit also ends an include
// cycle, which would otherwise recurse without end.
constexpr int kMaxIncludeDepth = 8;
constexpr std::string_view kInclude = "#include \"";

// The file's text with every line `#include "Name"` replaced by the text of the file of that
// name (a plain relative name within the directory), so shaders share code. Missing, unsafe
// or too deeply nested includes are logged and give nothing.
std::optional<std::string> ReadWithIncludes(const std::filesystem::path& directory, const std::string& name,
                                            int depth)
{
    if (depth > kMaxIncludeDepth || !IsSafeName(name)) {
        Log::Error("shader include \"" + name + "\" is nested too deep or not a plain relative name");
        return std::nullopt;
    }
    const TextReadResult read = Files::ReadAllText(directory / name);
    if (!read.succeeded) {
        // At depth 0 the caller reports the failure, as it knows which shader wanted the file.
        if (depth > 0) {
            Log::Error("shader include \"" + name + "\" cannot be read: " + read.error);
        }
        return std::nullopt;
    }
    std::istringstream lines(read.contents);
    std::string expanded;
    for (std::string line; std::getline(lines, line);) {
        // The size test rejects a line that is just the prefix: its last quote is the prefix's
        // own, and the name's length would be 10 - 10 - 1. `#include "Voxel/Lit.frag"` has 25
        // characters, so the name is the 14 from position 10. An indented directive is kept as
        // plain text.
        if (line.starts_with(kInclude) && line.size() > kInclude.size() && line.back() == '"') {
            const std::string included = line.substr(kInclude.size(), line.size() - kInclude.size() - 1);
            // The name is resolved from the directory, not from the including file's folder.
            const std::optional<std::string> text = ReadWithIncludes(directory, included, depth + 1);
            if (!text) {
                return std::nullopt;
            }
            expanded += *text;
        } else {
            // getline drops the newline, so it is put back. A last line without one gains it,
            // which keeps whatever follows an include on its own line.
            expanded += line + '\n';
        }
    }
    return expanded;
}

// The text starts right after the opening bracket because GLSL ES accepts #version only on the
// first line.
constexpr const char* kErrorVertex = R"(#version 300 es
uniform mat4 u_ModelMatrix;
uniform mat4 u_ViewProjection;
layout(location = 0) in vec3 a_Position;
void main() { gl_Position = u_ViewProjection * (u_ModelMatrix * vec4(a_Position, 1.0)); }
)";

constexpr const char* kErrorFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

} // namespace

std::shared_ptr<Shader> ShaderLibrary::Find(const std::string& name)
{
    auto& shaders = State().shaders;
    if (const auto found = shaders.find(name); found != shaders.end()) {
        return found->second;
    }
    // A missing shader is kept as null too, so it is reported once.
    return shaders.emplace(name, Load(name)).first->second;
}

void ShaderLibrary::SetDirectory(const std::filesystem::path& directory)
{
    State().directory = directory;
    // The cached shaders came from the old directory. Clearing drops just the library's share, so
    // a holder of a shader keeps it.
    State().shaders.clear();
}

std::optional<std::string> ShaderLibrary::ReadSource(const std::filesystem::path& directory,
                                                     const std::string& fileName)
{
    return ReadWithIncludes(directory, fileName, 0);
}

const std::filesystem::path& ShaderLibrary::Directory()
{
    if (State().directory.empty()) {
        State().directory = ContentRoots::Authored() / "Shaders";
    }
    return State().directory;
}

std::shared_ptr<Shader> ShaderLibrary::Load(const std::string& name)
{
    if (!IsSafeName(name)) {
        Log::Error("shader name \"" + name + "\" is not a plain relative name");
        return nullptr;
    }
    const std::optional<std::string> vertex = ReadStage(name, ".vert");
    // The fragment file is not read once the vertex file has failed, so a shader with neither file
    // gives one report.
    const std::optional<std::string> fragment = vertex ? ReadStage(name, ".frag") : std::nullopt;
    if (!vertex || !fragment) {
        return nullptr;
    }
    return std::make_shared<Shader>(name, *vertex, *fragment, Directory() / (name + ".vert"),
                                    Directory() / (name + ".frag"));
}

std::optional<std::string> ShaderLibrary::ReadStage(const std::string& name, const std::string& extension)
{
    std::optional<std::string> text = ReadSource(Directory(), name + extension);
    if (!text) {
        const std::filesystem::path file = Directory() / (name + extension);
        std::error_code error;
        // A file that exists but failed, for instance through a bad include, is reported as
        // unreadable, not missing. The error_code overload keeps exists from throwing on a file
        // system error.
        const char* fault = std::filesystem::exists(file, error) ? ": cannot read " : " is missing its file ";
        Log::Error("shader \"" + name + "\"" + fault + file.string() + "; its materials draw with the error shader");
    }
    return text;
}

std::shared_ptr<Shader> ShaderLibrary::ErrorShader()
{
    // Kept outside the cache, so SetDirectory does not drop it, and its source needs no file on
    // disk.
    static const std::shared_ptr<Shader> shader = std::make_shared<Shader>("Engine/Error", kErrorVertex, kErrorFragment);
    return shader;
}

} // namespace engine
