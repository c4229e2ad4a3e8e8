#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace engine {

// An RGBA8 picture in memory, top row first (the order PNG files use).
class Image {
public:
    using Pixel = std::array<std::uint8_t, 4>;

    // Transparent black.
    Image(int width, int height);
    // rgba holds width * height * 4 bytes.
    Image(int width, int height, std::vector<std::uint8_t> rgba);

    // Each throws std::runtime_error naming the file and why (the OS's or the decoder's reason).
    static Image ReadPng(const std::filesystem::path& path);
    // Replaces the file whole, so a failed write leaves no torn picture.
    void WritePng(const std::filesystem::path& path) const;

    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    std::span<const std::uint8_t> Bytes() const noexcept { return bytes_; }
    std::span<std::uint8_t> Bytes() noexcept { return bytes_; }

    // (0, 0) is the top-left pixel.
    Pixel At(int x, int y) const;
    void Set(int x, int y, Pixel pixel);

    // Swaps top and bottom rows (GL stores pictures bottom row first).
    void FlipVertically();

private:
    std::size_t Offset(int x, int y) const;

    int width_;
    int height_;
    std::vector<std::uint8_t> bytes_;
};

} // namespace engine
