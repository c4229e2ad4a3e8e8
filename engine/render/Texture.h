#pragma once

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace engine {

// A picture for materials, kept in memory; each render pipeline uploads it to its own GL
// context when first drawn and again after each Apply. Pixel (0, 0) is the bottom-left one,
// and SetPixels takes rows bottom row first, as texture coordinates run.
class Texture : public Object {
public:
    // Transparent black, bilinear, repeating.
    Texture(int width, int height);
    explicit Texture(Image image);

    // Throws std::runtime_error naming the file when it cannot be read.
    static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& path);

    int Width() const noexcept { return pixels_.Width(); }
    int Height() const noexcept { return pixels_.Height(); }

    TextureFilter filterMode = TextureFilter::Bilinear;
    TextureWrap wrapMode = TextureWrap::Repeat;

    Color GetPixel(int x, int y) const;
    // Draws see pixel changes after the next Apply.
    void SetPixel(int x, int y, const Color& color);
    // Width * height colours, row by row from the bottom row.
    void SetPixels(std::span<const Color> colors);
    void Apply();

    // Top row first.
    const Image& Pixels() const noexcept { return pixels_; }
    // Grows with every Apply.
    std::uint64_t Version() const noexcept { return version_; }

    std::string name;

private:
    int ImageRow(int y) const { return Height() - 1 - y; }

    Image pixels_;
    std::uint64_t version_ = 0;
};

} // namespace engine
