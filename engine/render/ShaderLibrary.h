#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Shader;

// The shader cache: "Unlit/Color" is <directory>/Unlit/Color.vert and .frag, read once and
// shared by every material that names it. The directory is Shaders/ of the authored content
// root unless set. A line `#include "Voxel/Lit.frag"` in a shader file stands for that file's text.
class ShaderLibrary {
public:
    // Null when either file is missing or the name would reach outside the directory; that is
    // logged once, naming the shader and the file.
    static std::shared_ptr<Shader> Find(const std::string& name);
    // A built-in shader that draws plain magenta, for materials whose shader is missing.
    static std::shared_ptr<Shader> ErrorShader();

    static void SetDirectory(const std::filesystem::path& directory);
    // The text of the file of that name below directory with its includes expanded; nothing
    // when it cannot be read (a bad include is logged too).
    static std::optional<std::string> ReadSource(const std::filesystem::path& directory, const std::string& fileName);
    static const std::filesystem::path& Directory();

private:
    static std::shared_ptr<Shader> Load(const std::string& name);
    // The text of the shader's file with that extension; nothing, after logging why, when it
    // cannot be read.
    static std::optional<std::string> ReadStage(const std::string& name, const std::string& extension);
};

} // namespace engine
