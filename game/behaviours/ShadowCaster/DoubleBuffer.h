/*
 * Keeps two textures in fixed slots and moves a single index between them, so reading and writing
 * sides trade places without copying pixels.
 */
#pragma once

#include <array>
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class RenderTexture;
}

namespace PlayableUtilities {

// Two render textures, one written while the other is read; both must be assigned.
class DoubleBuffer : public engine::Behaviour {
public:
    const std::shared_ptr<engine::RenderTexture>& Write() const { return _renderTextures[_currentWriteIndex]; }
    // XOR with 1 gives the other slot: 0 becomes 1 and 1 becomes 0, so the index must stay 0 or 1.
    const std::shared_ptr<engine::RenderTexture>& Read() const { return _renderTextures[_currentWriteIndex ^ 1]; }
    void Swap() { _currentWriteIndex = (_currentWriteIndex + 1) % 2; }

    void SetRenderTextures(std::shared_ptr<engine::RenderTexture> a, std::shared_ptr<engine::RenderTexture> b);

    void Fields(engine::FieldVisitor& v) override;

private:
    std::array<std::shared_ptr<engine::RenderTexture>, 2> _renderTextures;
    int _currentWriteIndex = 0;
};

} // namespace PlayableUtilities
