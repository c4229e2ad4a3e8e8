/*
 * Keeps the description of a render texture and a version counter in step with GL storage that the
 * graphics device's resources hold. Both constructors and Resize pass through Check, so a stored
 * descriptor has always been validated. Create asks the current device for the storage, Release
 * has it forgotten, and Release and any real resize raise the version. The active texture is one
 * shared slot for the whole process.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/core/ProgrammingError.h"
#include "engine/render/GraphicsDevice.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {

std::shared_ptr<RenderTexture>& ActiveTexture()
{
    // Never freed: a texture held here may outlive the object registry at exit.
    static auto* active = new std::shared_ptr<RenderTexture>();
    return *active;
}

} // namespace

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor) : descriptor_(descriptor)
{
    Check(descriptor_);
}

RenderTexture::RenderTexture(int width, int height, int depthBufferBits, RenderTextureFormat format)
    : RenderTexture(RenderTextureDescriptor(width, height, format, depthBufferBits))
{
}

void RenderTexture::Resize(int width, int height)
{
    // The new size goes into a copy first, so a rejected size throws with descriptor_ and version_
    // unchanged.
    RenderTextureDescriptor resized = descriptor_;
    resized.width = width;
    resized.height = height;
    Check(resized);
    // Asking for the present size, such as 256x256 on a 256x256 texture, leaves the version alone.
    if (resized != descriptor_) {
        descriptor_ = resized;
        ++version_;
    }
}

bool RenderTexture::Create()
{
    if (GraphicsDevice* device = GraphicsDevice::Current()) {
        try {
            device->Resources().RenderTargetFor(*this);
        } catch (const std::runtime_error& error) {
            // A runtime_error becomes a logged false, and created_ keeps its earlier value; other
            // exceptions pass through to the caller.
            Log::Error("render texture \"" + name + "\" cannot be made: " + error.what());
            return false;
        }
    }
    created_ = true;
    return true;
}

void RenderTexture::Release()
{
    if (GraphicsDevice* device = GraphicsDevice::Current()) {
        device->Resources().Forget(*this);
    }
    created_ = false;
    ++version_;
}

const std::shared_ptr<RenderTexture>& RenderTexture::active()
{
    return ActiveTexture();
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture)
{
    // The slot shares ownership, so the texture lives at least until another, or null, replaces
    // it.
    ActiveTexture() = std::move(texture);
}

void RenderTexture::Check(const RenderTextureDescriptor& descriptor)
{
    if (descriptor.width <= 0 || descriptor.height <= 0) {
        throw ProgrammingError("a render texture needs a positive size, not " + std::to_string(descriptor.width) +
                               "x" + std::to_string(descriptor.height));
    }
    if (descriptor.depthBufferBits < 0 || descriptor.msaaSamples < 1) {
        throw ProgrammingError("a render texture needs depth bits of 0 or more and at least one sample");
    }
}

} // namespace engine
