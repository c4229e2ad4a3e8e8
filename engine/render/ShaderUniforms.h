#pragma once

#include "engine/render/ShaderPropertySet.h"

#include <GLES3/gl3.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GpuResources;
class ShaderProgram;
class Texture2D;

// The uniforms a linked program declares, and the writing of shader values into them,
// each converted to its uniform's type (a value that cannot be, such as a texture for a
// float, is left out rather than raising a GL error). 2D samplers own texture units
// 0, 1, ... in declaration order.
class ShaderUniforms {
public:
    explicit ShaderUniforms(const ShaderProgram& program);

    // With the program in use: each uniform takes its value from the first layer that has
    // one. A 2D sampler with no texture in any layer samples white.
    void Apply(std::span<const ShaderPropertySet* const> layers, GpuResources& resources) const;
    // The texture unit of a 2D sampler, or -1 when the program has none of that name.
    int TextureUnitOf(std::string_view name) const;

private:
    struct Uniform {
        std::string name;
        GLint location = -1;
        GLenum type = 0;
        GLint size = 1;
        int textureUnit = -1;
    };

    static const Texture2D* TextureFor(const ShaderValue* value, GpuResources& resources);
    static const ShaderValue* FindValue(std::span<const ShaderPropertySet* const> layers, const std::string& name);
    static void Write(const Uniform& uniform, const ShaderValue& value);

    std::vector<Uniform> uniforms_;
};

} // namespace engine
