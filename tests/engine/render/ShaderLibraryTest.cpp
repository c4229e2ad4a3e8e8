#include "engine/render/ShaderLibrary.h"

#include "engine/core/Log.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ShaderLibrary, FindsEachShaderOnceAndNothingOutsideItsDirectory)
{
    const std::shared_ptr<Shader> lit = Shader::Find("Voxel/Lit");
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->Name(), "Voxel/Lit");
    EXPECT_NE(lit->VertexSource().find("a_Normal"), std::string::npos);
    EXPECT_EQ(Shader::Find("Voxel/Lit"), lit);

    Log::SetEcho(false);
    for (const char* name : {"Voxel/Missing", "", "../Shaders/Voxel/Lit", "Voxel/../Voxel/Lit", "/tmp/Lit"}) {
        EXPECT_EQ(Shader::Find(name), nullptr) << name;
    }
    Log::SetEcho(true);
}

} // namespace
} // namespace engine
