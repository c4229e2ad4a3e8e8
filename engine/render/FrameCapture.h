#pragma once

#include "engine/render/CapturedFrame.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <span>

namespace engine {

// Records the GL work the renderer issues on this thread between Begin and End, as a
// CapturedFrame to replay with plain GL calls: a reference for what drawing a frame costs
// without the engine's and the game's work around it. The GL wrappers report their draws,
// clears, uploads and resolves here; while no capture runs, reporting costs one test.
class FrameCapture {
public:
    // Starts recording (a capture already running starts over).
    static void Begin();
    // Stops recording and hands over what was recorded; empty when none was running.
    static CapturedFrame End();
    static bool Recording() noexcept { return recording_; }

    // Each with the GL state the call runs in current, just before the call.
    static void OnDraw(bool indexed, GLsizei count, GLintptr first);
    static void OnClear(GLbitfield buffers);
    static void OnBufferUpload(GLenum target, GLuint buffer, GLenum usage, std::span<const std::byte> bytes);
    // A whole-texture upload into the texture bound on the active unit.
    static void OnTextureUpload(GLsizei width, GLsizei height, GLenum format, GLenum type,
                                std::span<const std::byte> bytes);
    static void OnResolve(GLuint from, GLuint to, GLsizei width, GLsizei height);

private:
    static inline bool recording_ = false;
};

} // namespace engine
