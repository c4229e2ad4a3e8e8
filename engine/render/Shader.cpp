/*
 * Stores a shader's name, sources and file paths, and gives static access to one process-wide set
 * of global properties. Every global setter writes through MutableGlobals and every getter reads
 * through Globals, which returns the same set as const. Find leaves the lookup by name to the
 * shader library.
 */
#include "engine/render/Shader.h"

#include "engine/render/ShaderLibrary.h"

namespace engine {

// The arguments are taken by value and moved into place, so a caller that passes temporaries pays
// for no copy of the source text.
Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource,
               std::filesystem::path vertexFile, std::filesystem::path fragmentFile)
    : name_(std::move(name)),
      vertexSource_(std::move(vertexSource)),
      fragmentSource_(std::move(fragmentSource)),
      vertexFile_(std::move(vertexFile)),
      fragmentFile_(std::move(fragmentFile))
{
}

std::shared_ptr<Shader> Shader::Find(const std::string& name)
{
    return ShaderLibrary::Find(name);
}

void Shader::SetGlobalFloat(std::string_view name, float value) { MutableGlobals().SetFloat(name, value); }
void Shader::SetGlobalVector(std::string_view name, const Vector4& value) { MutableGlobals().SetVector(name, value); }
void Shader::SetGlobalColor(std::string_view name, const Color& value) { MutableGlobals().SetColor(name, value); }
void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture)
{
    MutableGlobals().SetTexture(name, std::move(texture));
}
void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<RenderTexture> texture)
{
    MutableGlobals().SetTexture(name, std::move(texture));
}
// Without this overload a bare nullptr would be ambiguous, as it converts equally well to either
// kind of texture pointer.
void Shader::SetGlobalTexture(std::string_view name, std::nullptr_t) { MutableGlobals().SetTexture(name, nullptr); }
void Shader::SetGlobalMatrix(std::string_view name, const Matrix4x4& value) { MutableGlobals().SetMatrix(name, value); }

float Shader::GetGlobalFloat(std::string_view name) { return Globals().GetFloat(name); }
Vector4 Shader::GetGlobalVector(std::string_view name) { return Globals().GetVector(name); }
Color Shader::GetGlobalColor(std::string_view name) { return Globals().GetColor(name); }
std::shared_ptr<Texture> Shader::GetGlobalTexture(std::string_view name) { return Globals().GetTexture(name); }
std::shared_ptr<RenderTexture> Shader::GetGlobalRenderTexture(std::string_view name)
{
    return Globals().GetRenderTexture(name);
}
Matrix4x4 Shader::GetGlobalMatrix(std::string_view name) { return Globals().GetMatrix(name); }

const ShaderPropertySet& Shader::Globals()
{
    return MutableGlobals();
}

// The set is built on first call, so globals can be set even during static initialisation. Nothing
// here locks it: calls from several threads need their own synchronisation.
ShaderPropertySet& Shader::MutableGlobals()
{
    static ShaderPropertySet globals;
    return globals;
}

} // namespace engine
