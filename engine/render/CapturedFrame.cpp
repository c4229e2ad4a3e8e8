/*
 * Replays a recorded frame by sending its steps to GL in the order they were added. Replay()
 * visits each step with one Replayer, whose overloads issue the calls for that kind of step. Draws
 * and clears first pass their state through Apply, which sends only what differs from the last
 * state applied; the Replayer carries that state from step to step. Uploads leave it alone, since
 * they touch nothing it describes, while a resolve discards it, so the next draw or clear sends
 * its state in full.
 */
#include "engine/render/CapturedFrame.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

void Enable(GLenum capability, GLboolean on)
{
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

// Sets what differs from the state before (all of it when there was none), as a hand-written
// loop would set only what changes.
void Apply(const CapturedFrame::State& state, const CapturedFrame::State* before)
{
    using State = CapturedFrame::State;
    // Compares one member, named by a pointer to it; array members compare element by element, so
    // one changed value resends the whole group.
    const auto differs = [&](auto State::*member, const State& now) {
        return before == nullptr || before->*member != now.*member;
    };
    if (differs(&State::framebuffer, state)) {
        // Binding GL_FRAMEBUFFER sets both the read and the draw target, which also ends the split
        // a resolve leaves behind.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(state.framebuffer));
    }
    if (differs(&State::viewport, state)) {
        glViewport(state.viewport[0], state.viewport[1], state.viewport[2], state.viewport[3]);
    }
    if (differs(&State::scissorTest, state)) {
        Enable(GL_SCISSOR_TEST, state.scissorTest);
    }
    if (differs(&State::scissor, state)) {
        glScissor(state.scissor[0], state.scissor[1], state.scissor[2], state.scissor[3]);
    }
    if (differs(&State::depthTest, state)) {
        Enable(GL_DEPTH_TEST, state.depthTest);
    }
    if (differs(&State::depthFunc, state)) {
        glDepthFunc(static_cast<GLenum>(state.depthFunc));
    }
    if (differs(&State::depthMask, state)) {
        glDepthMask(state.depthMask);
    }
    if (differs(&State::blend, state)) {
        Enable(GL_BLEND, state.blend);
    }
    if (differs(&State::blendFunc, state)) {
        const auto& f = state.blendFunc;
        // Source and destination factors for colour, then the same pair for alpha.
        glBlendFuncSeparate(static_cast<GLenum>(f[0]), static_cast<GLenum>(f[1]), static_cast<GLenum>(f[2]),
                            static_cast<GLenum>(f[3]));
    }
    if (differs(&State::cullFace, state)) {
        Enable(GL_CULL_FACE, state.cullFace);
    }
    if (differs(&State::cullMode, state)) {
        glCullFace(static_cast<GLenum>(state.cullMode));
    }
    if (differs(&State::frontFace, state)) {
        glFrontFace(static_cast<GLenum>(state.frontFace));
    }
    if (differs(&State::colorMask, state)) {
        const auto& m = state.colorMask;
        glColorMask(m[0], m[1], m[2], m[3]);
    }
    if (differs(&State::stencilTest, state)) {
        Enable(GL_STENCIL_TEST, state.stencilTest);
    }
    if (differs(&State::stencil, state)) {
        const auto& s = state.stencil;
        // The three calls share one array, so a change to any entry repeats them all. The masks
        // are stored signed, and the cast keeps their bits: -1 becomes a mask with every bit set.
        glStencilFunc(static_cast<GLenum>(s[0]), s[1], static_cast<GLuint>(s[2]));
        glStencilOp(static_cast<GLenum>(s[3]), static_cast<GLenum>(s[4]), static_cast<GLenum>(s[5]));
        glStencilMask(static_cast<GLuint>(s[6]));
    }
    if (differs(&State::polygonOffsetFill, state)) {
        Enable(GL_POLYGON_OFFSET_FILL, state.polygonOffsetFill);
    }
    if (differs(&State::polygonOffset, state)) {
        glPolygonOffset(state.polygonOffset[0], state.polygonOffset[1]);
    }
}

// Writes to the program in use, so glUseProgram must come first. The count is 1 throughout because
// each location is recorded as its own uniform, array elements included. The type decides whether
// the floats or the ints are read, and that vector must hold enough values for it: 16 floats for a
// 4 by 4 matrix.
void SetUniform(const CapturedFrame::Uniform& uniform)
{
    const GLint at = uniform.location;
    const GLfloat* f = uniform.floats.data();
    const GLint* i = uniform.ints.data();
    switch (uniform.type) {
    case GL_FLOAT: glUniform1fv(at, 1, f); break;
    case GL_FLOAT_VEC2: glUniform2fv(at, 1, f); break;
    case GL_FLOAT_VEC3: glUniform3fv(at, 1, f); break;
    case GL_FLOAT_VEC4: glUniform4fv(at, 1, f); break;
    case GL_FLOAT_MAT2: glUniformMatrix2fv(at, 1, GL_FALSE, f); break;
    case GL_FLOAT_MAT3: glUniformMatrix3fv(at, 1, GL_FALSE, f); break;
    case GL_FLOAT_MAT4: glUniformMatrix4fv(at, 1, GL_FALSE, f); break;
    case GL_INT_VEC2:
    case GL_BOOL_VEC2: glUniform2iv(at, 1, i); break;
    case GL_INT_VEC3:
    case GL_BOOL_VEC3: glUniform3iv(at, 1, i); break;
    case GL_INT_VEC4:
    case GL_BOOL_VEC4: glUniform4iv(at, 1, i); break;
    // Single int, bool and sampler uniforms end up here, as GL sets each of them with one integer.
    default: glUniform1iv(at, 1, i); break;
    }
}

// Holds a pointer to the state inside the last draw or clear, not a copy, so the steps must stay
// in place while a replay runs.
class Replayer {
public:
    void operator()(const CapturedFrame::Draw& draw)
    {
        Apply(draw.state, state_);
        state_ = &draw.state;
        glUseProgram(draw.program);
        for (const CapturedFrame::Uniform& uniform : draw.uniforms) {
            SetUniform(uniform);
        }
        // Bound again for each draw, since a texture upload in between replaces the binding of
        // unit 0.
        for (const CapturedFrame::BoundTexture& bound : draw.textures) {
            glActiveTexture(GL_TEXTURE0 + bound.unit);
            glBindTexture(GL_TEXTURE_2D, bound.texture);
        }
        // The index is the attribute location. These values belong to the context, not to the
        // vertex array, so binding the array would not restore them.
        for (std::size_t location = 0; location < draw.currentAttributes.size(); ++location) {
            glVertexAttrib4fv(static_cast<GLuint>(location), draw.currentAttributes[location].data());
        }
        glBindVertexArray(draw.vertexArray);
        if (draw.indexed) {
            // With an element buffer in the vertex array, the pointer argument is really a byte
            // offset: indices are 4 bytes, so starting at the seventh one means 24.
            glDrawElements(GL_TRIANGLES, draw.count, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::uintptr_t>(draw.first)));
        } else {
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(draw.first), draw.count);
        }
    }

    void operator()(const CapturedFrame::Clear& clear)
    {
        // Comes before glClear because a clear obeys the scissor test and the colour, depth and
        // stencil write masks.
        Apply(clear.state, state_);
        state_ = &clear.state;
        glClearColor(clear.color[0], clear.color[1], clear.color[2], clear.color[3]);
        glClearDepthf(clear.depth);
        glClearStencil(clear.stencil);
        glClear(clear.buffers);
    }

    void operator()(const CapturedFrame::BufferUpload& upload) const
    {
        // An element buffer binds to the vertex array in use.
        glBindVertexArray(0);
        glBindBuffer(upload.target, upload.buffer);
        // Replaces the buffer's whole storage, so its size becomes exactly the recorded byte
        // count. The buffer keeps its name, so vertex arrays that refer to it still work.
        glBufferData(upload.target, static_cast<GLsizeiptr>(upload.bytes.size()), upload.bytes.data(), upload.usage);
        glBindBuffer(upload.target, 0);
    }

    void operator()(const CapturedFrame::TextureUpload& upload) const
    {
        // Picks a fixed unit, as the last draw may have left another one active.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, upload.texture);
        // Must match how the rows were packed: at alignment 4, a row of three RGB byte pixels is 9
        // bytes of data but takes up 12.
        glPixelStorei(GL_UNPACK_ALIGNMENT, upload.alignment);
        // Writes into storage the texture already has and allocates none.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, upload.width, upload.height, upload.format, upload.type,
                        upload.bytes.data());
    }

    void operator()(const CapturedFrame::Resolve& resolve)
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolve.from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve.to);
        // A blit is clipped by the scissor test, which would leave part of the target unresolved.
        glDisable(GL_SCISSOR_TEST);
        // Both rectangles are the same, as GL ES requires when the source is multisampled.
        glBlitFramebuffer(0, 0, resolve.width, resolve.height, 0, 0, resolve.width, resolve.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // The framebuffer and scissor test are no longer what the last step left.
        state_ = nullptr;
    }

private:
    const CapturedFrame::State* state_ = nullptr;
};

} // namespace

std::size_t CapturedFrame::DrawCount() const
{
    return static_cast<std::size_t>(
        std::count_if(steps_.begin(), steps_.end(), [](const Step& step) { return std::holds_alternative<Draw>(step); }));
}

void CapturedFrame::Replay() const
{
    // Starts with no known state, so the first draw or clear sets all of it, whatever the context
    // held before.
    Replayer replayer;
    for (const Step& step : steps_) {
        std::visit(replayer, step);
    }
    // Leaves no vertex array bound, so an element buffer bound later cannot change the one the
    // last draw used.
    glBindVertexArray(0);
}

} // namespace engine
