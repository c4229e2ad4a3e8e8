/*
 * Builds materials from a shader, a shader name or another material; a copy gets its own property
 * values but shares the source's shader.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"

namespace engine {

Material::Material(std::shared_ptr<Shader> shader) : shader(std::move(shader)) {}

namespace {

std::shared_ptr<Shader> ShaderOrError(const std::string& name)
{
    std::shared_ptr<Shader> shader = Shader::Find(name);
    return shader != nullptr ? shader : ShaderLibrary::ErrorShader();
}

} // namespace

Material::Material(const std::string& shaderName) : Material(ShaderOrError(shaderName)) {}

// Object is default-constructed, not copied, so nothing held in that base carries over from
// source.
Material::Material(const Material& source)
    : Object(), ShaderPropertySet(source), name(source.name), shader(source.shader), renderQueue(source.renderQueue)
{
}

} // namespace engine
