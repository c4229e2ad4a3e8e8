#pragma once

#include "engine/core/Object.h"
#include "engine/render/RenderTextureDescriptor.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// A picture that cameras, blits and command lists draw into and materials sample. This is its
// description; each graphics device makes its own GL storage for it on first use (or at
// Create while the device is current) and makes it again after a resize or a release. New
// storage holds transparent black, and depth 1.
class RenderTexture : public Object {
public:
    // A size that is not positive, negative depth bits or fewer than one sample is a
    // programming error.
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);
    RenderTexture(int width, int height, int depthBufferBits,
                  RenderTextureFormat format = RenderTextureFormat::RGBA8);

    const RenderTextureDescriptor& Descriptor() const noexcept { return descriptor_; }
    int Width() const noexcept { return descriptor_.width; }
    int Height() const noexcept { return descriptor_.height; }
    RenderTextureFormat Format() const noexcept { return descriptor_.colorFormat; }
    // Its contents are lost.
    void Resize(int width, int height);

    // Makes the storage on the current graphics device now; true once it exists (or will, on
    // first use, when no device is current). Drawing into or sampling it creates it anyway.
    bool Create();
    // Frees the storage; its contents are lost until it is drawn into again.
    void Release();
    bool IsCreated() const noexcept { return created_; }

    TextureFilter filterMode = TextureFilter::Bilinear;
    TextureWrap wrapMode = TextureWrap::Clamp;
    std::string name;

    // Grows whenever the storage must be made anew.
    std::uint64_t Version() const noexcept { return version_; }

    // The target that clears and blits without one of their own go to; null for the screen.
    static const std::shared_ptr<RenderTexture>& active();
    static void SetActive(std::shared_ptr<RenderTexture> texture);

private:
    friend class GpuResources;

    static void Check(const RenderTextureDescriptor& descriptor);

    RenderTextureDescriptor descriptor_;
    bool created_ = false;
    std::uint64_t version_ = 0;
};

} // namespace engine
