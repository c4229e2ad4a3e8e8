#pragma once

#include <filesystem>

#include "engine/assets/ContentRoots.h"
#include "engine/render/ShaderLibrary.h"

// A fixture folder as the authored content root while it lives; the generated root (the
// build's fonts) stays, and so do the shaders, which fixtures do not copy.
class AuthoredAssetsScope {
public:
    explicit AuthoredAssetsScope(const std::filesystem::path& authored)
        : previous_(engine::ContentRoots::Authored())
    {
        engine::ShaderLibrary::SetDirectory(engine::ShaderLibrary::Directory());
        engine::ContentRoots::SetAuthored(authored);
    }
    AuthoredAssetsScope(const AuthoredAssetsScope&) = delete;
    AuthoredAssetsScope& operator=(const AuthoredAssetsScope&) = delete;
    ~AuthoredAssetsScope() { engine::ContentRoots::SetAuthored(previous_); }

private:
    std::filesystem::path previous_;
};
