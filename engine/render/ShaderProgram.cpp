/*
 * Compiles a vertex and a fragment source, links them into one GL program and writes its uniforms.
 * The constructors do the whole GL build, so they need a current GL context, and a failed compile
 * or link throws std::runtime_error. Uniform writes go through a location cache that belongs to
 * this one program; it stays valid because the program is not linked again here.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"

#include <optional>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// Shader and program logs are read through GL functions of the same shape, so the caller passes
// the pair that fits the object. GL's length counts the terminating null and is 0 when there is no
// log; the buffer then still holds one null, which gives an empty string.
std::string InfoLog(GLuint object, void (*getLength)(GLuint, GLenum, GLint*),
                    void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*))
{
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<GLchar> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    getLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

// Where a stage's source came from, when it came from a file.
std::string FromFile(const std::filesystem::path& file)
{
    return file.empty() ? "" : " (" + file.string() + ")";
}

GlObject CompileStage(const std::string& shaderName, GLenum stage, std::string_view source,
                      const std::filesystem::path& file)
{
    // The GL name is handed over with its delete function before the compile check below can
    // throw.
    GlObject shader(glCreateShader(stage), glDeleteShader);
    const GLchar* text = source.data();
    // The length is passed because a string_view need not end in a null.
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader.Name(), 1, &text, &length);
    glCompileShader(shader.Name());
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader.Name(), GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        const char* stageName = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
        throw std::runtime_error("shader \"" + shaderName + "\": the " + stageName + " stage does not compile" +
                                 FromFile(file) + ":\n" +
                                 InfoLog(shader.Name(), glGetShaderiv, glGetShaderInfoLog));
    }
    return shader;
}

GlObject Link(const std::string& shaderName, std::string_view vertexSource, std::string_view fragmentSource,
              const std::filesystem::path& vertexFile, const std::filesystem::path& fragmentFile)
{
    const GlObject vertex = CompileStage(shaderName, GL_VERTEX_SHADER, vertexSource, vertexFile);
    const GlObject fragment = CompileStage(shaderName, GL_FRAGMENT_SHADER, fragmentSource, fragmentFile);
    GlObject program(glCreateProgram(), glDeleteProgram);
    glAttachShader(program.Name(), vertex.Name());
    glAttachShader(program.Name(), fragment.Name());
    glLinkProgram(program.Name());
    GLint linked = GL_FALSE;
    glGetProgramiv(program.Name(), GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        throw std::runtime_error("shader \"" + shaderName + "\" does not link:\n" +
                                 InfoLog(program.Name(), glGetProgramiv, glGetProgramInfoLog));
    }
    // GL keeps a deleted shader alive while it is attached to a program. Detaching lets both stage
    // objects be freed once they are deleted; the linked program no longer needs them.
    glDetachShader(program.Name(), vertex.Name());
    glDetachShader(program.Name(), fragment.Name());
    return program;
}

// Turns the library's empty result into an exception that names the shader. A bad include has been
// logged by then, as the message here names just the stage file.
std::string ReadSource(const std::string& shaderName, const std::filesystem::path& directory,
                       const std::string& fileName)
{
    std::optional<std::string> text = ShaderLibrary::ReadSource(directory, fileName);
    if (!text) {
        throw std::runtime_error("shader \"" + shaderName + "\": cannot read " + (directory / fileName).string());
    }
    return *std::move(text);
}

} // namespace

// The order of the members matters: name_ is declared before program_, so it is already filled
// when Link reads it for its error messages.
ShaderProgram::ShaderProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource,
                             const std::filesystem::path& vertexFile, const std::filesystem::path& fragmentFile)
    : name_(std::move(name)), program_(Link(name_, vertexSource, fragmentSource, vertexFile, fragmentFile))
{
}

// Compiles and links anew at each call, so two programs made from one shader share no GL objects.
ShaderProgram::ShaderProgram(const Shader& shader)
    : ShaderProgram(shader.Name(), shader.VertexSource(), shader.FragmentSource(), shader.VertexFile(),
                    shader.FragmentFile())
{
}

// Reads straight from the directory, past the library's cache, and throws where Find would return
// null. Both files are read before a GL object is made.
ShaderProgram ShaderProgram::Load(const std::filesystem::path& directory, const std::string& name)
{
    const std::string vertexSource = ReadSource(name, directory, name + ".vert");
    const std::string fragmentSource = ReadSource(name, directory, name + ".frag");
    return ShaderProgram(name, vertexSource, fragmentSource, directory / (name + ".vert"), directory / (name + ".frag"));
}

void ShaderProgram::Use() const
{
    glUseProgram(program_.Name());
}

GLint ShaderProgram::UniformLocation(std::string_view uniform) const
{
    // The search takes the view itself, so a hit builds no string.
    if (const auto found = uniformLocations_.find(uniform); found != uniformLocations_.end()) {
        return found->second;
    }
    // GL needs a null-terminated name, which the view may not be. The same string then becomes the
    // key.
    std::string key(uniform);
    const GLint location = glGetUniformLocation(program_.Name(), key.c_str());
    // A location of -1 is stored too, so a missing uniform costs one GL query, not one per call.
    uniformLocations_.emplace(std::move(key), location);
    return location;
}

void ShaderProgram::SetInt(std::string_view uniform, int value) const
{
    // glUniform calls write to whichever program is in use, so without this the value could land
    // in another program. This program stays in use afterwards.
    Use();
    glUniform1i(UniformLocation(uniform), value);
}

void ShaderProgram::SetFloat(std::string_view uniform, float value) const
{
    Use();
    glUniform1f(UniformLocation(uniform), value);
}

void ShaderProgram::SetVector3(std::string_view uniform, std::span<const float, 3> value) const
{
    Use();
    // The 1 counts vectors, not floats; the span's fixed size guarantees the three floats GL
    // reads.
    glUniform3fv(UniformLocation(uniform), 1, value.data());
}

void ShaderProgram::SetVector4(std::string_view uniform, std::span<const float, 4> value) const
{
    Use();
    glUniform4fv(UniformLocation(uniform), 1, value.data());
}

void ShaderProgram::SetMatrix4(std::string_view uniform, std::span<const float, 16> columnMajor) const
{
    Use();
    // GL_FALSE means the values are not transposed, so a translation sits in elements 12 to 14.
    glUniformMatrix4fv(UniformLocation(uniform), 1, GL_FALSE, columnMajor.data());
}

} // namespace engine
