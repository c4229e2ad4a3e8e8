#pragma once

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace engine::test {

// Rasterisers differ in the last bit and along edges, so pictures match within limits.
struct PictureTolerance {
    // A pixel differs when any channel is further apart than this (0..255).
    int maxChannelDifference = 4;
    // The picture matches while at most this share of its pixels differ.
    double maxDifferingFraction = 0.01;
};

// Compares `actual` with tests/<folder>/<name>.png. On a mismatch it writes
// <build>/picture-failures/<name>.actual.png and <name>.diff.png (differing pixels red over
// a faded copy) and names them; with no reference yet it writes the actual picture to copy
// into place once it has been looked at.
::testing::AssertionResult MatchesReferencePicture(const Image& actual, const std::filesystem::path& folder,
                                                   const std::string& name, PictureTolerance tolerance = {});

// The same against tests/engine/render/references.
::testing::AssertionResult MatchesReferencePicture(const Image& actual, const std::string& name,
                                                   PictureTolerance tolerance = {});

} // namespace engine::test
