/*
 * Stores shader values of several kinds under their names and converts between related kinds on
 * reading, not on writing. Setters go through Set, which keeps the kind it was given; getters
 * start from Find and fall back to a zero or empty value. ShaderUniforms reads the stored values
 * directly through Values(), so the kind kept here also decides how a value reaches GL.
 */
#include "engine/render/ShaderPropertySet.h"

#include "engine/render/Overloaded.h"

namespace engine {

void ShaderPropertySet::SetFloat(std::string_view name, float value) { Set(name, value); }
void ShaderPropertySet::SetInt(std::string_view name, int value) { Set(name, value); }
void ShaderPropertySet::SetVector(std::string_view name, const Vector4& value) { Set(name, value); }
void ShaderPropertySet::SetColor(std::string_view name, const Color& value) { Set(name, value); }
void ShaderPropertySet::SetTexture(std::string_view name, std::shared_ptr<Texture> texture)
{
    Set(name, std::move(texture));
}
void ShaderPropertySet::SetTexture(std::string_view name, std::shared_ptr<RenderTexture> texture)
{
    Set(name, std::move(texture));
}
void ShaderPropertySet::SetTexture(std::string_view name, std::nullptr_t)
{
    // A typed empty pointer is needed, as a bare nullptr would fit both texture kinds. The name
    // stays present: HasProperty is true, and the entry hides a texture of that name in a later
    // layer of ShaderUniforms::Apply.
    Set(name, std::shared_ptr<Texture>());
}
void ShaderPropertySet::SetFloatArray(std::string_view name, std::span<const float> values)
{
    // The values are copied, so the caller's array may go away after the call.
    Set(name, std::vector<float>(values.begin(), values.end()));
}
void ShaderPropertySet::SetMatrix(std::string_view name, const Matrix4x4& value) { Set(name, value); }

float ShaderPropertySet::GetFloat(std::string_view name) const
{
    const ShaderValue* value = Find(name);
    if (value == nullptr) {
        return 0.0f;
    }
    // The exact overloads win over the catch-all, so the zero is left for vectors, colours,
    // textures, arrays and matrices.
    return std::visit(Overloaded{[](float f) { return f; }, [](int i) { return static_cast<float>(i); },
                                 [](const auto&) { return 0.0f; }},
                      *value);
}

int ShaderPropertySet::GetInt(std::string_view name) const
{
    const ShaderValue* value = Find(name);
    if (value == nullptr) {
        return 0;
    }
    // The cast cuts toward zero: 2.9 reads as 2 and -2.9 as -2.
    return std::visit(Overloaded{[](float f) { return static_cast<int>(f); }, [](int i) { return i; },
                                 [](const auto&) { return 0; }},
                      *value);
}

Vector4 ShaderPropertySet::GetVector(std::string_view name) const
{
    const ShaderValue* value = Find(name);
    if (value == nullptr) {
        return Vector4::zero;
    }
    return std::visit(Overloaded{[](const Vector4& v) { return v; },
                                 [](const Color& c) { return Vector4(c.r, c.g, c.b, c.a); },
                                 [](const auto&) { return Vector4::zero; }},
                      *value);
}

Color ShaderPropertySet::GetColor(std::string_view name) const
{
    // Going through GetVector lets a stored vector read as a colour, x to w becoming r to a with
    // no colour space conversion.
    const Vector4 vector = GetVector(name);
    return {vector.x, vector.y, vector.z, vector.w};
}

std::shared_ptr<Texture> ShaderPropertySet::GetTexture(std::string_view name) const
{
    const ShaderValue* value = Find(name);
    // get_if gives null for another kind, so a render texture under this name reads as no texture.
    const auto* texture = value != nullptr ? std::get_if<std::shared_ptr<Texture>>(value) : nullptr;
    return texture != nullptr ? *texture : nullptr;
}

std::shared_ptr<RenderTexture> ShaderPropertySet::GetRenderTexture(std::string_view name) const
{
    const ShaderValue* value = Find(name);
    const auto* texture = value != nullptr ? std::get_if<std::shared_ptr<RenderTexture>>(value) : nullptr;
    return texture != nullptr ? *texture : nullptr;
}

std::vector<float> ShaderPropertySet::GetFloatArray(std::string_view name) const
{
    const ShaderValue* value = Find(name);
    const auto* values = value != nullptr ? std::get_if<std::vector<float>>(value) : nullptr;
    return values != nullptr ? *values : std::vector<float>{};
}

Matrix4x4 ShaderPropertySet::GetMatrix(std::string_view name) const
{
    const ShaderValue* value = Find(name);
    const auto* matrix = value != nullptr ? std::get_if<Matrix4x4>(value) : nullptr;
    // The fallback is the zero matrix, not the identity.
    return matrix != nullptr ? *matrix : Matrix4x4::zero;
}

bool ShaderPropertySet::HasProperty(std::string_view name) const
{
    // Tells a stored zero from a missing name, which the getters cannot.
    return Find(name) != nullptr;
}

void ShaderPropertySet::Set(std::string_view name, ShaderValue value)
{
    // Assigning replaces the whole variant, so a name that held a float may become a texture and
    // still has one value. A string is built just for a new name.
    if (const auto found = values_.find(name); found != values_.end()) {
        found->second = std::move(value);
        return;
    }
    values_.emplace(std::string(name), std::move(value));
}

// The pointer leads into the map. Adding other names does not move the entry, but Clear ends it,
// and a later Set of the same name changes the value behind it.
const ShaderValue* ShaderPropertySet::Find(std::string_view name) const
{
    const auto found = values_.find(name);
    return found != values_.end() ? &found->second : nullptr;
}

} // namespace engine
