#pragma once

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Material;
class Mesh;
class RenderTexture;

// A list of drawing commands, recorded now and carried out in order by
// Graphics::ExecuteCommandBuffer. Execution starts with identity view and projection
// matrices, drawing into the active render texture (or the screen).
class CommandBuffer {
public:
    struct SetViewProjection {
        Matrix4x4 view;
        Matrix4x4 projection;
    };
    struct SetTarget {
        // Null: the screen.
        std::shared_ptr<RenderTexture> target;
    };
    struct ClearTarget {
        bool clearDepth;
        bool clearColor;
        Color backgroundColor;
        float depth;
    };
    struct DrawMeshCommand {
        std::shared_ptr<Mesh> mesh;
        Matrix4x4 matrix;
        std::shared_ptr<Material> material;
        int subMeshIndex;
        int shaderPass;
    };
    using Command = std::variant<SetViewProjection, SetTarget, ClearTarget, DrawMeshCommand>;

    std::string name;

    void SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection);
    // The whole of target, null for the screen.
    void SetRenderTarget(std::shared_ptr<RenderTexture> target);
    void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& backgroundColor, float depth = 1.0f);
    // Shaders have one pass: shaderPass -1 or 0 draws, any other draws nothing (logged).
    void DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material,
                  int subMeshIndex = 0, int shaderPass = -1);
    // Forgets every command.
    void Clear() { commands_.clear(); }

    const std::vector<Command>& Commands() const noexcept { return commands_; }

private:
    std::vector<Command> commands_;
};

} // namespace engine
