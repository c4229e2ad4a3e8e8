#pragma once

#include "engine/platform/OffscreenContext.h"
#include "engine/render/Image.h"
#include "engine/render/ShaderProgram.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace engine::test {

inline constexpr std::array<float, 16> kIdentityMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A fresh offscreen context per test, bound and ready to draw; a test that leaves a GL
// error behind fails.
class OffscreenRenderTest : public ::testing::Test {
protected:
    explicit OffscreenRenderTest(PixelSize size = {128, 128}) : context_(size) {}

    void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

    static ShaderProgram LoadShader(const std::string& name)
    {
        return ShaderProgram::Load(PENMARROW_SOURCE_DIR "/assets/Shaders", name);
    }

    OffscreenContext context_;
};

} // namespace engine::test
