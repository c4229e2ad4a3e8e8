/*
 * Builds shader programs from source strings and from library files, and checks what comes back.
 * Compile and link failures must throw std::runtime_error with a text that identifies the shader,
 * compile errors also name the stage, the listed engine shaders must load, and uniform lookup must
 * tell active names from absent ones. The tests share the small sources at the top, and those that
 * expect a bad source string to fail pass it through ErrorFrom to get the message. They run on
 * OffscreenRenderTest because compiling GLSL needs a current GL context.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/platform/TemporaryDirectory.h"
#include "engine/render/OffscreenRenderTest.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace engine::test {
namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 a_Position;
uniform mat4 u_ModelMatrix;
void main() { gl_Position = u_ModelMatrix * vec4(a_Position, 1.0); }
)";

// Both _Color here and u_ModelMatrix in the vertex source feed an output. A uniform that affects
// nothing may be dropped at link time, and the lookup test needs both to be active.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = _Color; }
)";

// Fails in either stage, as the identifier is declared in neither. Its name doubles as the word
// the tests search for to prove that the compiler's log reached the message.
constexpr const char* kBroken = R"(#version 300 es
void main() { undeclared = 1.0; }
)";

class ShaderProgramTest : public OffscreenRenderTest {};

// Builds the program only to catch its failure. If it builds after all, the result is empty, so
// the callers' searches find nothing and their expectations fail.
std::string ErrorFrom(const std::string& name, const char* vertex, const char* fragment)
{
    try {
        ShaderProgram program(name, vertex, fragment);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST_F(ShaderProgramTest, CompileErrorNamesTheShaderTheStageAndTheLog)
{
    struct Case {
        const char* vertex;
        const char* fragment;
        const char* stage;
    };
    // Each broken source is paired with a working one, so only the stage named in the case can be
    // at fault.
    for (const Case& c : {Case{kBroken, kFragment, "vertex"}, Case{kVertex, kBroken, "fragment"}}) {
        const std::string message = ErrorFrom("Test/Broken", c.vertex, c.fragment);
        EXPECT_NE(std::string::npos, message.find("shader \"Test/Broken\"")) << message;
        EXPECT_NE(std::string::npos, message.find(std::string("the ") + c.stage + " stage does not compile"))
            << message;
        EXPECT_NE(std::string::npos, message.find("undeclared")) << "no info log in: " << message;
    }
}

TEST_F(ShaderProgramTest, CompileErrorOfALibraryShaderNamesTheFileOfTheStage)
{
    const TemporaryDirectory directory;
    // Each stream is a temporary, closed at the end of its statement, so the files are complete
    // before the library reads them.
    std::ofstream(directory.Path() / "BrokenVertex.vert") << kBroken;
    std::ofstream(directory.Path() / "BrokenVertex.frag") << kFragment;
    std::ofstream(directory.Path() / "BrokenFragment.vert") << kVertex;
    std::ofstream(directory.Path() / "BrokenFragment.frag") << kBroken;
    // The directory is static state that outlives this test, so the old one is kept for the last
    // line to put back.
    const std::filesystem::path previous = ShaderLibrary::Directory();
    ShaderLibrary::SetDirectory(directory.Path());
    const struct {
        const char* name;
        std::string stageAndFile;
    } cases[] = {
        {"BrokenVertex", "the vertex stage does not compile (" + (directory.Path() / "BrokenVertex.vert").string() + "):\n"},
        {"BrokenFragment",
         "the fragment stage does not compile (" + (directory.Path() / "BrokenFragment.frag").string() + "):\n"},
    };
    for (const auto& c : cases) {
        const std::shared_ptr<Shader> shader = Shader::Find(c.name);
        ASSERT_NE(nullptr, shader) << c.name;
        try {
            ShaderProgram program(*shader);
            // ADD_FAILURE records the failure without leaving the function, so the next case still
            // runs.
            ADD_FAILURE() << c.name << " compiled";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            // Position 0 pins the start of the message, not merely its presence. The expected text
            // ends in a colon and a newline, so the compiler's lines begin on a line of their own.
            EXPECT_EQ(0u, message.find("shader \"" + std::string(c.name) + "\": " + c.stageAndFile)) << message;
            EXPECT_NE(std::string::npos, message.find("undeclared")) << "no compiler lines in: " << message;
        }
    }
    ShaderLibrary::SetDirectory(previous);
}

TEST_F(ShaderProgramTest, LinkErrorNamesTheShader)
{
    // Each stage compiles by itself. The fragment stage reads an input that kVertex never writes,
    // which can only be noticed when the two are linked.
    const char* fragmentWantingAnInput = R"(#version 300 es
precision mediump float;
in vec4 v_Missing;
out vec4 fragColor;
void main() { fragColor = v_Missing; }
)";
    const std::string message = ErrorFrom("Test/Unlinked", kVertex, fragmentWantingAnInput);
    EXPECT_NE(std::string::npos, message.find("shader \"Test/Unlinked\" does not link")) << message;
}

TEST_F(ShaderProgramTest, LoadingAMissingShaderNamesItsFile)
{
    try {
        LoadShader("No/Such");
        FAIL() << "loaded a shader that is not there";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(std::string::npos, message.find("shader \"No/Such\"")) << message;
        EXPECT_NE(std::string::npos, message.find("No/Such.vert")) << message;
    }
}

TEST_F(ShaderProgramTest, EveryShippedShaderLinks)
{
    // The list is kept by hand, so a new shader is covered only once its name is added here.
    for (const char* name : {"Unlit/Color", "Unlit/Texture", "Unlit/Cutout", "Voxel/Lit", "Voxel/LitSkinned", "Lines/Unlit", "Sky/Gradient",
                             "Hidden/ShadowDepth", "Hidden/ShadowDepthSkinned"}) {
        EXPECT_NO_THROW(LoadShader(name)) << name;
    }
}

TEST_F(ShaderProgramTest, FindsActiveUniformsAndReportsAbsentOnesAsMinusOne)
{
    const ShaderProgram program("Test/Plain", kVertex, kFragment);

    const GLint color = program.UniformLocation("_Color");
    EXPECT_GE(color, 0);
    // A repeated lookup must give the same location as the first.
    EXPECT_EQ(color, program.UniformLocation("_Color"));
    EXPECT_GE(program.UniformLocation("u_ModelMatrix"), 0);
    EXPECT_NE(color, program.UniformLocation("u_ModelMatrix"));
    // GL itself uses -1 for a name that is not active, and ignores uniform values set at that
    // location.
    EXPECT_EQ(-1, program.UniformLocation("_NotThere"));
}

} // namespace
} // namespace engine::test
