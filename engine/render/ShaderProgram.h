#pragma once

#include "engine/render/GlObject.h"

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Shader;

// A linked GLSL ES 3.00 vertex + fragment program. Every error names the shader, the stage
// and the file it came from (when it came from one) and carries GL's info log. Uniform locations are looked up once per name and cached.
class ShaderProgram {
public:
    ShaderProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource,
                  const std::filesystem::path& vertexFile = {}, const std::filesystem::path& fragmentFile = {});
    explicit ShaderProgram(const Shader& shader);

    // The shader "Unlit/Color" is <directory>/Unlit/Color.vert and .frag, their includes
    // expanded as the shader library expands them.
    static ShaderProgram Load(const std::filesystem::path& directory, const std::string& name);

    const std::string& Name() const noexcept { return name_; }
    // The GL program object, for reading what the program declares.
    GLuint ProgramName() const noexcept { return program_.Name(); }
    void Use() const;

    // -1 when the program has no such active uniform; setting it is then a no-op, as in GL.
    GLint UniformLocation(std::string_view uniform) const;

    // Each setter puts this program in use first.
    void SetInt(std::string_view uniform, int value) const;
    void SetFloat(std::string_view uniform, float value) const;
    void SetVector3(std::string_view uniform, std::span<const float, 3> value) const;
    void SetVector4(std::string_view uniform, std::span<const float, 4> value) const;
    // Column-major, as GL takes it.
    void SetMatrix4(std::string_view uniform, std::span<const float, 16> columnMajor) const;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };

    std::string name_;
    GlObject program_;
    mutable std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> uniformLocations_;
};

} // namespace engine
