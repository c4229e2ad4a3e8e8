#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/platform/Files.h"
#include "engine/platform/TemporaryDirectory.h"

// A copy of a fixture folder as the assets root while it lives, so a test can add the
// binary files it generates. Afterwards the old root is back and the cache has let go
// of everything the test no longer holds.
class TemporaryAssetsRoot {
public:
    explicit TemporaryAssetsRoot(const std::filesystem::path& fixtures) : previous_(engine::Resources::Root())
    {
        std::filesystem::copy(fixtures, directory_.Path(), std::filesystem::copy_options::recursive);
        engine::Resources::SetRoot(directory_.Path());
    }
    TemporaryAssetsRoot(const TemporaryAssetsRoot&) = delete;
    TemporaryAssetsRoot& operator=(const TemporaryAssetsRoot&) = delete;
    ~TemporaryAssetsRoot()
    {
        engine::Resources::UnloadUnusedAssets();
        engine::Resources::PumpAsync();
        engine::Resources::SetRoot(previous_);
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
    std::filesystem::path previous_;
    TemporaryDirectory directory_;
};
