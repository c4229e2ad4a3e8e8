#pragma once

#include "engine/core/Object.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShaderPropertySet.h"

#include <memory>
#include <string>

namespace engine {

class Shader;

// A shader and the named values it draws with. A material is shared by every renderer
// given it; per-object values go through property blocks or private copies.
class Material : public Object, public ShaderPropertySet {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    // The shader "Unlit/Color" and the like, from the shader library; the library's error
    // shader when it has no such shader (which the library logs).
    explicit Material(const std::string& shaderName);
    // A new material with source's shader, values, render queue and name.
    Material(const Material& source);
    Material& operator=(const Material&) = delete;

    std::string name;
    // A material without a shader draws nothing.
    std::shared_ptr<Shader> shader;
    int renderQueue = RenderQueue::Geometry;
};

} // namespace engine
