#pragma once

#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"

namespace engine {

// An asynchronous load of one packaged resource (Resources::LoadAsync). It completes on the
// main thread, in Resources::PumpAsync, on a later frame, or at once when the asset is
// cached or cannot be loaded.
class ResourceRequest final : public AsyncOperation {
public:
    explicit ResourceRequest(std::string path);

    bool IsDone() const override { return done_; }
    float Progress() const override { return done_ ? 1.0f : 0.0f; }

    const std::string& Path() const { return path_; }
    // The asset once done; null while loading and when it could not be loaded (the reason
    // is logged). Holding the request holds the asset.
    const std::shared_ptr<Object>& Asset() const { return asset_; }
    // The asset as T, or null when it is none or of another type.
    template <class T>
    std::shared_ptr<T> AssetAs() const
    {
        return std::dynamic_pointer_cast<T>(asset_);
    }

private:
    friend class Resources;
    void Complete(std::shared_ptr<Object> asset);

    std::string path_;
    std::shared_ptr<Object> asset_;
    bool done_ = false;
};

} // namespace engine
