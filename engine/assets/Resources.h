#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetType.h"
#include "engine/assets/ResourceRequest.h"
#include "engine/core/AssetResolver.h"
#include "engine/core/AsyncOperation.h"

namespace engine {

class AsyncFileRequest;

// Packaged resources by path (ResourceKind says which file holds what), found below Resources/
// in either content root (ContentRoots), loaded once into one cache and shared: an asset lives
// while the cache or anyone else holds it. A missing or bad resource, one that both roots
// hold, a path that could leave the roots and an asset of another type
// than asked for are logged as errors naming the resource, and the load gives null.
// Main thread only.
class Resources {
public:
    template <class T = Object>
    static std::shared_ptr<T> Load(std::string_view path)
    {
        return std::static_pointer_cast<T>(Load(path, AssetType::Of<T>()));
    }
    static std::shared_ptr<Object> Load(std::string_view path, const AssetType& type);

    template <class T = Object>
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path)
    {
        return LoadAsync(path, AssetType::Of<T>());
    }
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, const AssetType& type);

    // The cache lets go of the asset: it is freed once nothing else holds it, and the next
    // load of its path reads the file again.
    static void UnloadAsset(const Object* asset);
    // On a later frame, frees every asset that nothing but the cache holds.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

    // The path the asset was loaded by; empty when the cache does not hold it.
    static std::string PathOf(const Object& asset);
    // Resolves the asset references of content files through this layer.
    static AssetResolver& Assets();

    // Completes asynchronous loads and runs the deferred operations due. Once a frame.
    static void PumpAsync();

private:
    // Completes the requests waiting for a file once it has been read.
    static void FinishLoad(const AsyncFileRequest& read);
};

} // namespace engine
