#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/assets/AuthoredAssetsScope.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Files.h"
#include "engine/platform/TemporaryDirectory.h"

// A copy of a fixture folder as the authored content root while it lives, so a test can add
// the binary files it generates. Afterwards the old root is back and the cache has let go
// of everything the test no longer holds.
class TemporaryAssetsRoot {
public:
    explicit TemporaryAssetsRoot(const std::filesystem::path& fixtures)
    {
        std::filesystem::copy(fixtures, directory_.Path(), std::filesystem::copy_options::recursive);
    }
    TemporaryAssetsRoot(const TemporaryAssetsRoot&) = delete;
    TemporaryAssetsRoot& operator=(const TemporaryAssetsRoot&) = delete;
    ~TemporaryAssetsRoot()
    {
        engine::Resources::UnloadUnusedAssets();
        engine::Resources::PumpAsync();
    }

    const std::filesystem::path& Path() const { return directory_.Path(); }

    void Write(const std::string& relative, std::span<const std::uint8_t> bytes) const
    {
        const std::filesystem::path file = directory_.Path() / relative;
        std::filesystem::create_directories(file.parent_path());
        if (!engine::Files::WriteAllBytes(file, bytes).succeeded) {
            throw std::runtime_error("cannot write " + file.string());
        }
    }

private:
    TemporaryDirectory directory_;
    AuthoredAssetsScope scope_{directory_.Path()};
};
