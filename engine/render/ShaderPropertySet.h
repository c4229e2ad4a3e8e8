#pragma once

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector4.h"

#include <functional>
#include <cstddef>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class RenderTexture;
class Texture;

using ShaderValue = std::variant<float, int, Vector4, Color, std::shared_ptr<Texture>,
                                 std::shared_ptr<RenderTexture>, std::vector<float>, Matrix4x4>;

// Named shader values, the names exactly as game code spells them. Materials, property
// blocks and the global values all hold one. A getter reads a missing name as zero (an
// empty texture or array); floats and ints read as each other, and so do vectors and colours.
// A texture property holds a texture or a render texture; each getter sees only its own kind.
class ShaderPropertySet {
public:
    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value);
    void SetVector(std::string_view name, const Vector4& value);
    void SetColor(std::string_view name, const Color& value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void SetTexture(std::string_view name, std::shared_ptr<RenderTexture> texture);
    // No texture: samplers read white.
    void SetTexture(std::string_view name, std::nullptr_t);
    void SetFloatArray(std::string_view name, std::span<const float> values);
    void SetMatrix(std::string_view name, const Matrix4x4& value);

    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    std::shared_ptr<RenderTexture> GetRenderTexture(std::string_view name) const;
    std::vector<float> GetFloatArray(std::string_view name) const;
    Matrix4x4 GetMatrix(std::string_view name) const;

    bool HasProperty(std::string_view name) const;
    bool IsEmpty() const { return values_.empty(); }
    void Clear() { values_.clear(); }

    // Every value, in name order.
    const std::map<std::string, ShaderValue, std::less<>>& Values() const { return values_; }

private:
    void Set(std::string_view name, ShaderValue value);
    const ShaderValue* Find(std::string_view name) const;

    std::map<std::string, ShaderValue, std::less<>> values_;
};

} // namespace engine
