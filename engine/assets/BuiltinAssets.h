#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

// Assets the engine makes rather than reads from Resources/, by resource path: the primitive
// meshes ("Builtin/Cube", "Builtin/Sphere", "Builtin/Quad") and the shader library's shaders
// ("Shaders/Voxel/Lit"). Each is made once and kept for the run.
class BuiltinAssets {
public:
    // Null when `path` names no built-in asset.
    static std::shared_ptr<Object> Find(std::string_view path);
    // The path a built-in asset goes by; empty for any other object.
    static std::string PathOf(const Object& asset);
};

} // namespace engine
