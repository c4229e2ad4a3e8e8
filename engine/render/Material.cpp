#include "engine/render/Material.h"

#include "engine/render/Shader.h"

namespace engine {

Material::Material(std::shared_ptr<Shader> shader) : shader(std::move(shader)) {}

Material::Material(const std::string& shaderName) : Material(Shader::Find(shaderName)) {}

Material::Material(const Material& source)
    : Object(), ShaderPropertySet(source), name(source.name), shader(source.shader), renderQueue(source.renderQueue)
{
}

} // namespace engine
