/*
 * Checks how shaders are found by name: a name stands for a .vert and a .frag file under the
 * library's directory, and include lines are replaced by the text of the files they name. Two of
 * the tests write small files into a temporary directory and point the library at it for the
 * length of their lookups. The directory and the log's echo are shared state, so each test puts
 * back what it changed.
 */
#include "engine/render/ShaderLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Material.h"
#include "engine/platform/TemporaryDirectory.h"
#include "engine/render/Shader.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ShaderLibrary, FindsEachShaderOnceAndNothingOutsideItsDirectory)
{
    const std::shared_ptr<Shader> lit = Shader::Find("Voxel/Lit");
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->Name(), "Voxel/Lit");
    EXPECT_NE(lit->VertexSource().find("a_Normal"), std::string::npos);
    // A second lookup hands back the same object, not an equal one.
    EXPECT_EQ(Shader::Find("Voxel/Lit"), lit);

    Log::SetEcho(false);
    // A name can be refused for its form alone: Voxel/../Voxel/Lit would resolve to the shader
    // found above, yet gives null.
    for (const char* name : {"Voxel/Missing", "", "../Shaders/Voxel/Lit", "Voxel/../Voxel/Lit", "/tmp/Lit"}) {
        EXPECT_EQ(Shader::Find(name), nullptr) << name;
    }
    Log::SetEcho(true);
}

TEST(ShaderLibrary, AMissingFileIsLoggedOnceNamingTheShaderAndMaterialsDrawWithTheErrorShader)
{
    const TemporaryDirectory directory;
    // Only the vertex file is written, which makes Half.frag the missing one. The stream is a
    // temporary, so the file is closed before the lookup.
    std::ofstream(directory.Path() / "Half.vert") << "vertex\n";
    const std::filesystem::path previous = ShaderLibrary::Directory();
    ShaderLibrary::SetDirectory(directory.Path());
    test::LogCapture log;

    // Three lookups of one name, two through materials and one direct, must leave a single log
    // entry. The direct one gives null, while a material takes the error shader instead.
    const Material first("Half");
    const Material second("Half");
    EXPECT_EQ(nullptr, Shader::Find("Half"));
    ShaderLibrary::SetDirectory(previous);

    EXPECT_EQ(std::vector<std::string>{"shader \"Half\" is missing its file " + (directory.Path() / "Half.frag").string() +
                                       "; its materials draw with the error shader"},
              log.errors);
    EXPECT_EQ(ShaderLibrary::ErrorShader(), first.shader);
    EXPECT_EQ(ShaderLibrary::ErrorShader(), second.shader);
}

TEST(ShaderLibrary, IncludeLinesStandForTheFilesTheyName)
{
    const TemporaryDirectory directory;
    const auto write = [&](const std::string& name, const std::string& text) {
        // An ofstream does not create folders, and names such as Shared/Top.glsl need one.
        std::filesystem::create_directories((directory.Path() / name).parent_path());
        std::ofstream(directory.Path() / name) << text;
    };
    // Includes nest, and their names start from the library's directory, not from the including
    // file's folder: Top.glsl, itself in Shared, writes Shared/Deep.glsl.
    write("Shared/Top.glsl", "top\n#include \"Shared/Deep.glsl\"\n");
    write("Shared/Deep.glsl", "deep\n");
    write("Good.vert", "#include \"Shared/Top.glsl\"\nvertex\n");
    write("Good.frag", "fragment\n");
    // Broken includes a file that does not exist, and Escapes one above the directory. Both have
    // their .frag file, so only the include can make the lookup fail.
    write("Broken.vert", "#include \"Shared/Missing.glsl\"\n");
    write("Broken.frag", "fragment\n");
    write("Escapes.vert", "#include \"../Outside.glsl\"\n");
    write("Escapes.frag", "fragment\n");
    const std::filesystem::path previous = ShaderLibrary::Directory();
    ShaderLibrary::SetDirectory(directory.Path());

    const std::shared_ptr<Shader> good = Shader::Find("Good");
    Log::SetEcho(false);
    const std::shared_ptr<Shader> broken = Shader::Find("Broken");
    const std::shared_ptr<Shader> escapes = Shader::Find("Escapes");
    Log::SetEcho(true);
    // Comes before the ASSERT below, which leaves the test at once when it fails.
    ShaderLibrary::SetDirectory(previous);

    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->VertexSource(), "top\ndeep\nvertex\n");
    EXPECT_EQ(broken, nullptr);
    EXPECT_EQ(escapes, nullptr);
}

} // namespace
} // namespace engine
