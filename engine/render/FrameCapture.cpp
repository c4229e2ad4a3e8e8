/*
 * Records draws, clears, uploads and resolves by asking GL for the state around them and copying
 * the data they use. Begin empties the one shared recorder, the On hooks append to its frame in
 * call order, and End hands that frame over and empties the recorder again. The hooks do not look
 * at the recording flag themselves, so a caller has to test Recording() first. A current GL
 * context is needed wherever state is read.
 */
#include "engine/render/FrameCapture.h"

#include <string>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

// The attribute locations the shaders declare (VertexAttribute).
constexpr GLuint kAttributeLocations = 7;

// One uniform location with its GL type; an array takes one slot for each element that has a
// location.
struct UniformSlot {
    GLint location = -1;
    GLenum type = 0;
};

struct Recorder {
    CapturedFrame frame;
    // Each program's uniform locations, read once a capture.
    std::unordered_map<GLuint, std::vector<UniformSlot>> programs;
};

// A function static, built on first use and shared by every hook, so only one capture can be under
// way at a time.
Recorder& Current()
{
    static Recorder recorder;
    return recorder;
}

GLint Integer(GLenum name)
{
    // Starts at zero so that a query GL rejects, which writes nothing, still gives a defined
    // value.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

GLboolean Enabled(GLenum capability) { return glIsEnabled(capability); }

// Reads the state a draw or clear depends on from GL itself rather than from the engine's own
// records, so it holds whatever was really set.
CapturedFrame::State CurrentState()
{
    CapturedFrame::State state;
    state.framebuffer = Integer(GL_DRAW_FRAMEBUFFER_BINDING);
    glGetIntegerv(GL_VIEWPORT, state.viewport.data());
    state.scissorTest = Enabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, state.scissor.data());
    state.depthTest = Enabled(GL_DEPTH_TEST);
    state.depthFunc = Integer(GL_DEPTH_FUNC);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &state.depthMask);
    state.blend = Enabled(GL_BLEND);
    // In the order glBlendFuncSeparate takes its arguments: source and destination for colour,
    // then for alpha.
    state.blendFunc = {Integer(GL_BLEND_SRC_RGB), Integer(GL_BLEND_DST_RGB), Integer(GL_BLEND_SRC_ALPHA),
                       Integer(GL_BLEND_DST_ALPHA)};
    state.cullFace = Enabled(GL_CULL_FACE);
    state.cullMode = Integer(GL_CULL_FACE_MODE);
    state.frontFace = Integer(GL_FRONT_FACE);
    glGetBooleanv(GL_COLOR_WRITEMASK, state.colorMask.data());
    state.stencilTest = Enabled(GL_STENCIL_TEST);
    // These names read the front-face stencil values. The array is positional, so whatever replays
    // it has to read the entries in this same order.
    state.stencil = {Integer(GL_STENCIL_FUNC),       Integer(GL_STENCIL_REF),  Integer(GL_STENCIL_VALUE_MASK),
                     Integer(GL_STENCIL_FAIL),       Integer(GL_STENCIL_PASS_DEPTH_FAIL),
                     Integer(GL_STENCIL_PASS_DEPTH_PASS), Integer(GL_STENCIL_WRITEMASK)};
    state.polygonOffsetFill = Enabled(GL_POLYGON_OFFSET_FILL);
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &state.polygonOffset[0]);
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, &state.polygonOffset[1]);
    return state;
}

// How many floats glGetUniformfv writes for a type. Zero means the value is not read as floats,
// which sends ReadUniformsAndTextures to the integer query.
int FloatCount(GLenum type)
{
    switch (type) {
    case GL_FLOAT: return 1;
    case GL_FLOAT_VEC2: return 2;
    case GL_FLOAT_VEC3: return 3;
    case GL_FLOAT_VEC4:
    case GL_FLOAT_MAT2: return 4;
    case GL_FLOAT_MAT3: return 9;
    case GL_FLOAT_MAT4: return 16;
    default: return 0;
    }
}

// The integer counterpart of FloatCount. The default case gives one for int, bool and sampler
// uniforms, and zero for types FloatCount knows, so exactly one of the two counts is above zero
// for a given type.
int IntCount(GLenum type)
{
    switch (type) {
    case GL_INT_VEC2:
    case GL_BOOL_VEC2: return 2;
    case GL_INT_VEC3:
    case GL_BOOL_VEC3: return 3;
    case GL_INT_VEC4:
    case GL_BOOL_VEC4: return 4;
    default: return FloatCount(type) == 0 ? 1 : 0;
    }
}

bool Samples2D(GLenum type)
{
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW || type == GL_INT_SAMPLER_2D ||
           type == GL_UNSIGNED_INT_SAMPLER_2D;
}

// Lists the program's uniform locations by walking its active uniforms. GL reports an array once,
// with its element count, so the elements are looked up by name one at a time.
std::vector<UniformSlot> ReadSlots(GLuint program)
{
    std::vector<UniformSlot> slots;
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    GLint longest = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::string name(static_cast<std::size_t>(longest) + 1, '\0');
    for (GLint index = 0; index < count; ++index) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(index), static_cast<GLsizei>(name.size()), &length, &size,
                           &type, name.data());
        std::string base(name.data(), static_cast<std::size_t>(length));
        // GL names an array by its first element. "weights[0]" with size 3 is cut to "weights",
        // then looked up as "weights[0]", "weights[1]" and "weights[2]".
        if (const std::size_t bracket = base.find('['); bracket != std::string::npos) {
            base.resize(bracket);
        }
        for (GLint element = 0; element < size; ++element) {
            const std::string elementName = size > 1 ? base + "[" + std::to_string(element) + "]" : base;
            const GLint location = glGetUniformLocation(program, elementName.c_str());
            // Members of uniform blocks and built-in uniforms are active but have location -1, and
            // cannot be read by location.
            if (location >= 0) {
                slots.push_back({location, type});
            }
        }
    }
    return slots;
}

// Looks the program up in the recorder's cache and queries GL only the first time. Begin and End
// both drop the cache, so a program name that GL reuses later does not meet old locations in a new
// capture.
const std::vector<UniformSlot>& SlotsOf(GLuint program)
{
    auto& programs = Current().programs;
    auto found = programs.find(program);
    if (found == programs.end()) {
        found = programs.emplace(program, ReadSlots(program)).first;
    }
    return found->second;
}

// Reads the value of each uniform of the draw's program and, for 2D samplers, the texture its unit
// holds. Needs draw.program to be set already.
void ReadUniformsAndTextures(CapturedFrame::Draw& draw)
{
    // Finding a sampler's texture means switching the active unit, so the unit in use is kept here
    // and put back at the end; otherwise the renderer's next texture call would land on another
    // unit.
    const GLint activeUnit = Integer(GL_ACTIVE_TEXTURE);
    for (const UniformSlot& slot : SlotsOf(draw.program)) {
        CapturedFrame::Uniform uniform{slot.location, slot.type, {}, {}};
        uniform.floats.resize(static_cast<std::size_t>(FloatCount(slot.type)));
        uniform.ints.resize(static_cast<std::size_t>(IntCount(slot.type)));
        if (!uniform.floats.empty()) {
            glGetUniformfv(draw.program, slot.location, uniform.floats.data());
        } else {
            glGetUniformiv(draw.program, slot.location, uniform.ints.data());
        }
        if (Samples2D(slot.type)) {
            // A sampler uniform holds a unit number, not a texture name: the value 2 selects
            // GL_TEXTURE2, and the texture bound there is what the draw samples.
            const auto unit = static_cast<GLuint>(uniform.ints[0]);
            glActiveTexture(GL_TEXTURE0 + unit);
            draw.textures.push_back({unit, static_cast<GLuint>(Integer(GL_TEXTURE_BINDING_2D))});
        }
        draw.uniforms.push_back(std::move(uniform));
    }
    glActiveTexture(static_cast<GLenum>(activeUnit));
}

} // namespace

void FrameCapture::Begin()
{
    // Drops whatever an earlier capture left, its cached uniform locations included.
    Current() = Recorder{};
    recording_ = true;
}

CapturedFrame FrameCapture::End()
{
    recording_ = false;
    CapturedFrame frame = std::move(Current().frame);
    // The frame has been moved from, so a fresh recorder takes its place; a second End then
    // returns an empty frame.
    Current() = Recorder{};
    return frame;
}

void FrameCapture::OnDraw(bool indexed, GLsizei count, GLintptr first)
{
    CapturedFrame::Draw draw;
    draw.state = CurrentState();
    draw.program = static_cast<GLuint>(Integer(GL_CURRENT_PROGRAM));
    draw.vertexArray = static_cast<GLuint>(Integer(GL_VERTEX_ARRAY_BINDING));
    draw.indexed = indexed;
    draw.count = count;
    draw.first = first;
    ReadUniformsAndTextures(draw);
    // A disabled attribute array takes its value from here. GpuMesh relies on that to draw meshes
    // without colours white, so a replay needs these values as well as the vertex array.
    for (GLuint location = 0; location < kAttributeLocations; ++location) {
        std::array<GLfloat, 4> value{};
        glGetVertexAttribfv(location, GL_CURRENT_VERTEX_ATTRIB, value.data());
        draw.currentAttributes.push_back(value);
    }
    Current().frame.Add(std::move(draw));
}

void FrameCapture::OnClear(GLbitfield buffers)
{
    CapturedFrame::Clear clear;
    // Clearing obeys the scissor box and the write masks, so the clear values alone would not
    // reproduce it.
    clear.state = CurrentState();
    clear.buffers = buffers;
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear.color.data());
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &clear.depth);
    clear.stencil = Integer(GL_STENCIL_CLEAR_VALUE);
    Current().frame.Add(std::move(clear));
}

void FrameCapture::OnBufferUpload(GLenum target, GLuint buffer, GLenum usage, std::span<const std::byte> bytes)
{
    // The span only views the caller's memory, so the bytes are copied to outlast the call.
    Current().frame.Add(CapturedFrame::BufferUpload{target, buffer, usage, {bytes.begin(), bytes.end()}});
}

void FrameCapture::OnTextureUpload(GLsizei width, GLsizei height, GLenum format, GLenum type,
                                   std::span<const std::byte> bytes)
{
    // The unpack alignment is kept because it decides where each row of the bytes starts: rows of
    // 9 bytes lie 12 apart at alignment 4, but 9 apart at alignment 1.
    Current().frame.Add(CapturedFrame::TextureUpload{static_cast<GLuint>(Integer(GL_TEXTURE_BINDING_2D)), width,
                                                     height, format, type, Integer(GL_UNPACK_ALIGNMENT),
                                                     {bytes.begin(), bytes.end()}});
}

void FrameCapture::OnResolve(GLuint from, GLuint to, GLsizei width, GLsizei height)
{
    Current().frame.Add(CapturedFrame::Resolve{from, to, width, height});
}

} // namespace engine
