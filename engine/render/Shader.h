#pragma once

#include "engine/core/Object.h"
#include "engine/render/ShaderPropertySet.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A named GLSL ES 3.00 vertex and fragment source pair. It is plain data: each render
// pipeline compiles it for its own GL context when it first draws with it.
class Shader : public Object {
public:
    // The files are where the sources came from, for error messages; empty for sources made in code.
    Shader(std::string name, std::string vertexSource, std::string fragmentSource,
           std::filesystem::path vertexFile = {}, std::filesystem::path fragmentFile = {});

    // The shader of that name from the shader library, or null when there is none (logged).
    static std::shared_ptr<Shader> Find(const std::string& name);

    const std::string& Name() const noexcept { return name_; }
    const std::string& VertexSource() const noexcept { return vertexSource_; }
    const std::string& FragmentSource() const noexcept { return fragmentSource_; }
    const std::filesystem::path& VertexFile() const noexcept { return vertexFile_; }
    const std::filesystem::path& FragmentFile() const noexcept { return fragmentFile_; }

    // Values every draw sees unless its material or property block sets the same name.
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalVector(std::string_view name, const Vector4& value);
    static void SetGlobalColor(std::string_view name, const Color& value);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<RenderTexture> texture);
    static void SetGlobalTexture(std::string_view name, std::nullptr_t);
    static void SetGlobalMatrix(std::string_view name, const Matrix4x4& value);
    static float GetGlobalFloat(std::string_view name);
    static Vector4 GetGlobalVector(std::string_view name);
    static Color GetGlobalColor(std::string_view name);
    static std::shared_ptr<Texture> GetGlobalTexture(std::string_view name);
    static std::shared_ptr<RenderTexture> GetGlobalRenderTexture(std::string_view name);
    static Matrix4x4 GetGlobalMatrix(std::string_view name);
    static const ShaderPropertySet& Globals();

private:
    static ShaderPropertySet& MutableGlobals();

    std::string name_;
    std::string vertexSource_;
    std::string fragmentSource_;
    std::filesystem::path vertexFile_;
    std::filesystem::path fragmentFile_;
};

} // namespace engine
