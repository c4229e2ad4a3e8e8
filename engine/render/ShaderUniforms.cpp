/*
 * Lists a linked program's active uniforms once, then fills them from layers of named values. The
 * constructor fixes the texture unit of each 2D sampler; Apply looks up a value per uniform,
 * writes plain values at once and binds the textures last. The stored locations belong to the
 * constructor's program, so that program must be in use when Apply runs, which Apply does not
 * arrange itself.
 */
#include "engine/render/ShaderUniforms.h"

#include "engine/render/GpuResources.h"
#include "engine/render/Overloaded.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// GL names array uniforms "name[0]"; materials name them "name".
std::string BaseName(std::string name)
{
    // "u_Weights[0]" has 12 characters and is cut to the 9 of "u_Weights". Without this, a value
    // set under the plain name would not be found.
    if (name.ends_with("[0]")) {
        name.resize(name.size() - 3);
    }
    return name;
}

void WriteFloat(GLint location, GLenum type, float value)
{
    // The GL call has to suit the declared type, so a float meant for an int uniform loses its
    // fraction: 1.7 is written as 1. Types not listed, such as samplers, are left untouched.
    if (type == GL_FLOAT) {
        glUniform1f(location, value);
    } else if (type == GL_INT || type == GL_BOOL) {
        glUniform1i(location, static_cast<int>(value));
    }
}

void WriteVector(GLint location, GLenum type, const Vector4& value)
{
    // GL reads as many floats as the type has, so a vec2 takes x and y and ignores the rest.
    const float components[] = {value.x, value.y, value.z, value.w};
    switch (type) {
    case GL_FLOAT_VEC2: glUniform2fv(location, 1, components); break;
    case GL_FLOAT_VEC3: glUniform3fv(location, 1, components); break;
    case GL_FLOAT_VEC4: glUniform4fv(location, 1, components); break;
    default: break;
    }
}

} // namespace

ShaderUniforms::ShaderUniforms(const ShaderProgram& program)
{
    const GLuint name = program.ProgramName();
    GLint count = 0;
    GLint longestName = 0;
    glGetProgramiv(name, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(name, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longestName);
    // GL's longest length includes the terminating null and is 0 when there are no uniforms; the
    // buffer then still has one element.
    std::vector<GLchar> buffer(static_cast<std::size_t>(std::max(longestName, 1)));
    int nextTextureUnit = 0;
    // Needed for the glUniform1i below, which writes to the program in use.
    program.Use();
    for (GLint index = 0; index < count; ++index) {
        Uniform uniform;
        GLsizei length = 0;
        glGetActiveUniform(name, static_cast<GLuint>(index), static_cast<GLsizei>(buffer.size()), &length,
                           &uniform.size, &uniform.type, buffer.data());
        uniform.name = BaseName(std::string(buffer.data(), static_cast<std::size_t>(length)));
        // For an array, the plain name gives the location of its first element.
        uniform.location = glGetUniformLocation(name, uniform.name.c_str());
        if (uniform.location < 0) {
            continue; // a member of a uniform block
        }
        if (uniform.type == GL_SAMPLER_2D) {
            // Uniforms declared as sampler2D, float, sampler2D get units 0, -1 and 1. The program
            // remembers the unit number, so Apply has only to bind a texture there.
            uniform.textureUnit = nextTextureUnit++;
            glUniform1i(uniform.location, uniform.textureUnit);
        }
        uniforms_.push_back(std::move(uniform));
    }
}

void ShaderUniforms::Apply(std::span<const ShaderPropertySet* const> layers, GpuResources& resources) const
{
    // Uploading a texture disturbs unit 0, so every texture is ready before any is bound.
    std::vector<std::pair<int, const Texture2D*>> bindings;
    for (const Uniform& uniform : uniforms_) {
        const ShaderValue* value = FindValue(layers, uniform.name);
        if (uniform.textureUnit >= 0) {
            const Texture2D* texture = TextureFor(value, resources);
            // White is bound when there is no texture, so the sampler does not read what an
            // earlier draw left on its unit.
            bindings.emplace_back(uniform.textureUnit, texture != nullptr ? texture : &resources.WhiteTexture());
        } else if (value != nullptr) {
            // A uniform found in no layer is not written and keeps the value the program last
            // held.
            Write(uniform, *value);
        }
    }
    for (const auto& [unit, texture] : bindings) {
        texture->Bind(unit);
    }
}

int ShaderUniforms::TextureUnitOf(std::string_view name) const
{
    const auto found = std::find_if(uniforms_.begin(), uniforms_.end(),
                                    [name](const Uniform& uniform) { return uniform.name == name; });
    // A uniform of another type may be found too; its unit is still the default -1.
    return found != uniforms_.end() ? found->textureUnit : -1;
}

const Texture2D* ShaderUniforms::TextureFor(const ShaderValue* value, GpuResources& resources)
{
    if (value == nullptr) {
        return nullptr;
    }
    // The pointer inside is tested as well, because setting a texture to nullptr stores an empty
    // one. That case ends in null here and in white in Apply.
    if (const auto* texture = std::get_if<std::shared_ptr<Texture>>(value); texture != nullptr && *texture) {
        return &resources.TextureFor(**texture);
    }
    if (const auto* target = std::get_if<std::shared_ptr<RenderTexture>>(value); target != nullptr && *target) {
        return &resources.RenderTargetFor(**target).Sampled();
    }
    return nullptr;
}

const ShaderValue* ShaderUniforms::FindValue(std::span<const ShaderPropertySet* const> layers,
                                             const std::string& name)
{
    // The order of the layers is their priority. An entry ends the search even when its kind does
    // not suit the uniform, so later layers are not tried. The returned pointer leads into the
    // layer's map, which must not lose the entry while it is used.
    for (const ShaderPropertySet* layer : layers) {
        if (layer == nullptr) {
            continue;
        }
        if (const auto found = layer->Values().find(name); found != layer->Values().end()) {
            return &found->second;
        }
    }
    return nullptr;
}

void ShaderUniforms::Write(const Uniform& uniform, const ShaderValue& value)
{
    // The visitor has to accept each kind a value can hold, hence the empty texture cases at the
    // end; textures are bound by Apply, not written.
    std::visit(Overloaded{
                   [&](float f) { WriteFloat(uniform.location, uniform.type, f); },
                   [&](int i) { WriteFloat(uniform.location, uniform.type, static_cast<float>(i)); },
                   [&](const Vector4& v) { WriteVector(uniform.location, uniform.type, v); },
                   [&](const Color& c) { WriteVector(uniform.location, uniform.type, {c.r, c.g, c.b, c.a}); },
                   [&](const std::vector<float>& values) {
                       if (uniform.type == GL_FLOAT && !values.empty()) {
                           // The shorter length counts: six values for a float[4] write four,
                           // while two values write the first two elements and leave the others as
                           // they were.
                           const auto count = std::min(static_cast<std::size_t>(uniform.size), values.size());
                           glUniform1fv(uniform.location, static_cast<GLsizei>(count), values.data());
                       }
                   },
                   [&](const Matrix4x4& m) {
                       if (uniform.type == GL_FLOAT_MAT4) {
                           glUniformMatrix4fv(uniform.location, 1, GL_FALSE, m.values);
                       }
                   },
                   [](const std::shared_ptr<Texture>&) {},
                   [](const std::shared_ptr<RenderTexture>&) {},
               },
               value);
}

} // namespace engine
